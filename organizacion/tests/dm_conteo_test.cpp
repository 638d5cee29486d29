#include "organizacion/dm_conteo.h"

#include "foundation/data_set_error.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

// One budget row: its codes (criterion 1 first), budget and real headcount, and the vacancies and
// excess as stored (-1: null).
struct FilaConteo
{
    QStringList codigos;
    int cuantos;
    int real;
    int vacantes = -1;
    int excedente = -1;
};

// The budget packet as the server sends it: the five codes first, then the counts.
QByteArray paqueteConteo(const std::vector<FilaConteo> &filas)
{
    ClientDataSet ds;
    for (int i = 1; i <= 5; ++i) {
        ds.addFieldDef({.name = QStringLiteral("CT_NIVEL_%1").arg(i), .type = FieldType::String, .size = 6});
    }
    for (const char *campo : {"CT_CUANTOS", "CT_REAL", "CT_VACANTES", "CT_EXCEDENTE"}) {
        ds.addFieldDef({.name = QLatin1String(campo), .type = FieldType::Integer});
    }
    ds.addFieldDef({.name = QStringLiteral("CT_TEXTO1"), .type = FieldType::String, .size = 30});
    ds.createDataSet();
    for (const FilaConteo &f : filas) {
        ds.append();
        for (int i = 0; i < 5; ++i) {
            ds.fieldAt(i).setAsString(i < f.codigos.size() ? f.codigos.at(i) : QString());
        }
        ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(f.cuantos);
        ds.field(QStringLiteral("CT_REAL")).setAsInteger(f.real);
        if (f.vacantes >= 0) {
            ds.field(QStringLiteral("CT_VACANTES")).setAsInteger(f.vacantes);
        }
        if (f.excedente >= 0) {
            ds.field(QStringLiteral("CT_EXCEDENTE")).setAsInteger(f.excedente);
        }
        ds.post();
    }
    ds.mergeChangeLog();
    return ds.data();
}

// "codes|real|budget|vacancies|excess" of every row of a level, in its order.
QStringList totalesDe(ClientDataSet &ds, int nivel)
{
    QStringList filas;
    for (int r = 0; r < ds.recordCount(); ++r) {
        ds.setRecNo(r + 1);
        QStringList celdas;
        for (int i = 0; i < nivel; ++i) {
            celdas << ds.fieldAt(i).asString();
        }
        for (const char *campo : {"CT_REAL", "CT_CUANTOS", "CT_VACANTES", "CT_EXCEDENTE"}) {
            celdas << ds.field(QLatin1String(campo)).asString();
        }
        filas << celdas.join(u'|');
    }
    return filas;
}

// The module over a configuration of criteria given as settings 161 to 165.
class ConteoLocal
{
public:
    explicit ConteoLocal(std::array<int, 5> criterios)
        : m_criterios(criterios)
    {
        ContextoConteo c;
        c.globalEntero = [this](int global) {
            const int i = global - DmConteo::kGlobalPrimerCriterio;
            return i >= 0 && i < 5 ? m_criterios[std::size_t(i)] : 0;
        };
        c.nombreNivel = [](int nivel) { return QStringLiteral("Nivel %1").arg(nivel); };
        c.tieneDerecho = [this](int, int) { return derechoConfigurar; };
        c.informacion = [this](const QString &caption, const QString &mensaje) {
            avisos << caption + QStringLiteral(": ") + mensaje;
        };
        c.abreConfiguracion = [] { return true; };
        dm = std::make_unique<DmConteo>(std::move(c));
    }

    void carga(const std::vector<FilaConteo> &filas)
    {
        dm->preparaConteo();
        dm->cdsConteo().setData(paqueteConteo(filas));
        dm->recalculaTotales();
    }

    std::array<int, 5> m_criterios;
    bool derechoConfigurar = true;
    QStringList avisos;
    std::unique_ptr<DmConteo> dm;
};

} // namespace

// The difference, the rate (truncated, 0 without a budget), the vacancies and the excess of a
// budget row, and their texts (a zero shows empty).
TEST(DmConteoCalculos, differenceRateVacanciesAndExcessOfARow)
{
    const struct
    {
        int cuantos;
        int real;
        int diferencia;
        int tasa;
        const char *vacantes;
        const char *excedente;
    } cases[] = {
        {0, 3, 3, 0, "", "3"},    {8, 7, -1, 87, "1", ""}, {3, 2, -1, 66, "1", ""},
        {10, 10, 0, 100, "", ""}, {2, 5, 3, 250, "", "3"}, {0, 0, 0, 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.real).arg(c.cuantos).toStdString());
        ConteoLocal l({1, 0, 0, 0, 0});
        l.carga({{{QStringLiteral("OPE")}, c.cuantos, c.real}});
        ClientDataSet &ds = l.dm->cdsConteo();
        EXPECT_EQ(ds.field(QStringLiteral("CT_DIFERENCIA")).asInteger(), c.diferencia);
        EXPECT_EQ(ds.field(QStringLiteral("CT_TASA")).asInteger(), c.tasa);
        EXPECT_EQ(ds.field(QStringLiteral("VACANTES")).displayText(), QString::fromLatin1(c.vacantes));
        EXPECT_EQ(ds.field(QStringLiteral("EXCEDENTE")).displayText(), QString::fromLatin1(c.excedente));
        EXPECT_EQ(ds.field(QStringLiteral("CT_VACANTES")).displayText(), QString::fromLatin1(c.vacantes));
        EXPECT_EQ(ds.changeCount(), 0);
    }
}

// With n criteria the budget is the data set of level n, and every level above holds one row per
// distinct key with the sums of its children: a parent of a row short by 2 and one over by 2 has 2
// vacancies and 2 excess at once.
TEST(DmConteoCalculos, everyLevelSumsItsChildren)
{
    const std::vector<FilaConteo> filas = {
        {{"A", "X", "1", "p", "u"}, 5, 3}, {{"A", "X", "2", "p", "u"}, 1, 3},
        {{"A", "Y", "1", "q", "u"}, 4, 4}, {{"B", "X", "1", "p", "v"}, 0, 2},
        {{"B", "X", "1", "q", "v"}, 6, 0},
    };
    const struct
    {
        int n;
        std::vector<QStringList> niveles;
    } cases[] = {
        {1, {{"11|16|5|0"}}},
        {2, {{"12|16|8|4"}, {"A|10|10|2|2", "B|2|6|6|2"}}},
        {3, {{"12|16|8|4"}, {"A|10|10|2|2", "B|2|6|6|2"}, {"A|X|6|6|2|2", "A|Y|4|4|0|0", "B|X|2|6|6|2"}}},
        {5,
         {{"12|16|8|4"},
          {"A|10|10|2|2", "B|2|6|6|2"},
          {"A|X|6|6|2|2", "A|Y|4|4|0|0", "B|X|2|6|6|2"},
          {"A|X|1|3|5|2|0", "A|X|2|3|1|0|2", "A|Y|1|4|4|0|0", "B|X|1|2|6|6|2"},
          {"A|X|1|p|3|5|2|0", "A|X|2|p|3|1|0|2", "A|Y|1|q|4|4|0|0", "B|X|1|p|2|0|0|2", "B|X|1|q|0|6|6|0"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        std::array<int, 5> criterios{};
        for (int i = 0; i < c.n; ++i) {
            criterios[std::size_t(i)] = i + 1;
        }
        ConteoLocal l(criterios);
        std::vector<FilaConteo> usadas;
        for (const FilaConteo &f : filas) {
            FilaConteo u = f;
            u.codigos = f.codigos.mid(0, c.n);
            usadas.push_back(u);
        }
        if (c.n == 1) {
            usadas = {{{"A"}, 16, 11}};
        }
        l.carga(usadas);
        ASSERT_EQ(l.dm->numNiveles(), c.n);
        EXPECT_EQ(&l.dm->cdsConteo(), &l.dm->dataSetTotales(c.n));
        for (int k = 0; k < int(c.niveles.size()); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(totalesDe(l.dm->dataSetTotales(k), k), c.niveles[std::size_t(k)]);
        }
        EXPECT_EQ(l.dm->cdsConteo().changeCount(), 0);
    }
}

// A rebuild corrects the stored vacancies and excess without leaving changes to send; with
// changes pending it keeps them.
TEST(DmConteoCalculos, aRebuildLeavesNothingPending)
{
    ConteoLocal l({1, 2, 0, 0, 0});
    l.carga({{{"A", "X"}, 5, 3, 0, 7}, {{"A", "Y"}, 2, 2, 1, 1}});
    ClientDataSet &ds = l.dm->cdsConteo();
    EXPECT_EQ(totalesDe(ds, 2), (QStringList{"A|X|3|5|2|0", "A|Y|2|2|0|0"}));
    EXPECT_EQ(ds.changeCount(), 0);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CT_TEXTO1")).setAsString(QStringLiteral("nota"));
    ds.post();
    l.dm->recalculaTotales();
    EXPECT_EQ(ds.changeCount(), 1);
}

// Changing a budget carries the difference to the row of every ancestor level at once, with their
// vacancies and excess by the net rule, before anything is sent; a second change of the same row
// carries only its own difference.
TEST(DmConteoCalculos, anEditReachesEveryAncestor)
{
    ConteoLocal l({1, 2, 3, 0, 0});
    l.carga({{{"A", "X", "1"}, 10, 10},
             {{"A", "X", "2"}, 3, 1},
             {{"A", "Y", "1"}, 2, 2},
             {{"B", "X", "1"}, 4, 4}});
    ClientDataSet &ds = l.dm->cdsConteo();
    ASSERT_TRUE(ds.locate(QStringLiteral("CT_NIVEL_1;CT_NIVEL_2;CT_NIVEL_3"),
                          QVariantList{QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("1")}));
    ds.edit();
    ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(12);
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("CT_VACANTES")).asInteger(), 2);
    EXPECT_EQ(totalesDe(l.dm->dataSetTotales(2), 2),
              (QStringList{"A|X|11|15|4|0", "A|Y|2|2|0|0", "B|X|4|4|0|0"}));
    EXPECT_EQ(totalesDe(l.dm->dataSetTotales(1), 1), (QStringList{"A|13|17|4|0", "B|4|4|0|0"}));
    EXPECT_EQ(totalesDe(l.dm->dataSetTotales(0), 0), (QStringList{"17|21|4|0"}));
    ds.locate(QStringLiteral("CT_NIVEL_1;CT_NIVEL_2;CT_NIVEL_3"),
              QVariantList{QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("1")});
    ds.edit();
    ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(9);
    ds.post();
    EXPECT_EQ(totalesDe(l.dm->dataSetTotales(0), 0), (QStringList{"17|18|1|0"}));
    EXPECT_EQ(ds.changeCount(), 2);
    // The rebuild sums the levels again and keeps the changes to send.
    l.dm->recalculaTotales();
    EXPECT_EQ(totalesDe(l.dm->dataSetTotales(0), 0), (QStringList{"17|18|2|1"}));
    EXPECT_GT(ds.changeCount(), 0);
}

// A negative budget is refused on post with its message: the row stays in edit with the typed
// value and no ancestor moves.
TEST(DmConteoCalculos, aNegativeBudgetIsRefused)
{
    ConteoLocal l({1, 2, 0, 0, 0});
    l.carga({{{"A", "X"}, 5, 3}});
    ClientDataSet &ds = l.dm->cdsConteo();
    ds.edit();
    ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(-1);
    try {
        ds.post();
        ADD_FAILURE() << "the post was accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Presupuesto debe Ser Igual o Mayor a Cero"));
    }
    EXPECT_TRUE(ds.isEditing());
    EXPECT_EQ(ds.field(QStringLiteral("CT_CUANTOS")).asInteger(), -1);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(totalesDe(l.dm->dataSetTotales(0), 0), (QStringList{"3|5|2|0"}));
}

// A branch is every budget row whose first codes are those of the branch, an empty code matching
// an empty one and a quote only itself; a branch with any active employee is refused whole.
TEST(DmConteoCalculos, aBranchIsDeletedOnlyWithoutEmployees)
{
    ConteoLocal l({1, 2, 3, 0, 0});
    l.carga({{{"A", "X", "1"}, 1, 0},
             {{"A", "X", "2"}, 1, 1},
             {{"A", "", "1"}, 2, 0},
             {{"A", "", "2"}, 2, 0},
             {{"O'K", "X", "1"}, 1, 0},
             {{"B", "X", "1"}, 3, 0}});
    DmConteo &dm = *l.dm;
    try {
        dm.borraRama({QStringLiteral("A"), QStringLiteral("X")});
        ADD_FAILURE() << "a branch with employees was deleted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("El Criterio de Turno no se Puede Borrar porque Tiene Empleados Activos"));
    }
    EXPECT_EQ(dm.cdsConteo().recordCount(), 6);
    EXPECT_EQ(dm.borraRama({QStringLiteral("A"), QString()}), 2);
    EXPECT_EQ(dm.borraRama({QStringLiteral("O'K")}), 1);
    EXPECT_EQ(totalesDe(dm.dataSetTotales(1), 1), (QStringList{"A|1|2|1|0", "B|0|3|3|0"}));
    EXPECT_EQ(dm.cdsConteo().changeCount(), 3);
}

// The codes of a level's rows shown, quoted for a list (a quote doubled), with their count.
TEST(DmConteoCalculos, theCodesOfALevelAsAList)
{
    ConteoLocal l({1, 2, 0, 0, 0});
    l.carga({{{"A", "X"}, 1, 0}, {{"O'K", "Y"}, 1, 0}});
    int cuantos = 0;
    EXPECT_EQ(l.dm->getListaCodigos(1, cuantos), QStringLiteral("'A','O''K'"));
    EXPECT_EQ(cuantos, 2);
}

// The add wizard's rows: one per ticked code of the last criterion under the upper codes given,
// at each level, with zero vacancies and excess and no budget yet.
TEST(DmConteoCalculos, addedBudgetsGoUnderTheirNode)
{
    const struct
    {
        int n;
        QStringList llaves;
        QStringList codigos;
        QStringList filas;
    } cases[] = {
        {1, {}, {"X = Equis", "Y=Ye"}, {"X|||||||0|0", "Y|||||||0|0"}},
        {2, {"A"}, {"Z=Zeta"}, {"A|Z||||||0|0"}},
        {3, {"A", "B"}, {"1=Uno", " 2 =Dos"}, {"A|B|1|||||0|0", "A|B|2|||||0|0"}},
        {5, {"A", "B", "C", "D"}, {"E=E"}, {"A|B|C|D|E|||0|0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        std::array<int, 5> criterios{};
        for (int i = 0; i < c.n; ++i) {
            criterios[std::size_t(i)] = i + 1;
        }
        ConteoLocal l(criterios);
        l.carga({});
        l.dm->agregaPresupuestos(c.llaves, c.codigos);
        ClientDataSet &ds = l.dm->cdsConteo();
        QStringList filas;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList celdas;
            for (int i = 0; i < 9; ++i) {
                celdas << ds.fieldAt(i).asString();
            }
            filas << celdas.join(u'|');
        }
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(ds.changeCount(), int(c.codigos.size()));
    }
}

// The criteria configuration: at least one criterion, none repeated while the list goes on, and
// a list enabled only while the one before holds a criterion.
TEST(DmConteoCriterios, configurationRules)
{
    const struct
    {
        std::array<int, 5> criterios;
        const char *mensaje;
        int lista;
    } cases[] = {
        {{0, 0, 0, 0, 0}, "Se Tiene que Especificar por lo Menos un Criterio", 0},
        {{1, 2, 1, 0, 0}, "No se Pueden Repetir los Criterios", 2},
        {{5, 5, 0, 0, 0}, "No se Pueden Repetir los Criterios", 1},
        {{1, 2, 0, 1, 0}, "", -1},
        {{5, 1, 2, 3, 4}, "", -1},
    };
    for (const auto &c : cases) {
        const DmConteo::ErrorCriterios e = DmConteo::validaCriterios(c.criterios);
        EXPECT_EQ(e.mensaje, QString::fromLatin1(c.mensaje));
        EXPECT_EQ(e.lista, c.lista);
    }
    std::array<int, 5> criterios = {1, 0, 3, 4, 5};
    EXPECT_EQ(DmConteo::cadenaCriterios(criterios, 1),
              (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(criterios, (std::array<int, 5>{1, 0, 0, 0, 0}));
}

// Without the right to configure, the module says so and opens nothing.
TEST(DmConteoCriterios, configuringNeedsItsRight)
{
    ConteoLocal l({1, 0, 0, 0, 0});
    l.derechoConfigurar = false;
    EXPECT_FALSE(l.dm->getGlobalConteo());
    EXPECT_EQ(
        l.avisos,
        QStringList{"Presupuesto de Personal: No Tiene Permiso Para Configurar Presupuesto de Personal"});
    l.derechoConfigurar = true;
    EXPECT_TRUE(l.dm->getGlobalConteo());
}

// The budget of the demo company against the stand-in server: the server counts the active
// employees by department and position; changes are sent in one save and come back as stored; a
// row that another user changed meanwhile is refused and stays pending.
class DmConteoServidorTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        ContextoConteo c;
        c.empresa = [] { return demoAdmin(); };
        c.globalEntero = [this](int global) {
            return sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                             {global})
                .toInt();
        };
        c.nombreNivel = [](int) { return QStringLiteral("Departamento"); };
        dm = std::make_unique<DmConteo>(std::move(c));
    }

    void TearDown() override
    {
        dm.reset();
        EndToEndTest::TearDown();
    }

    bool ubica(const char *nivel1, const char *nivel2)
    {
        return dm->cdsConteo().locate(QStringLiteral("CT_NIVEL_1;CT_NIVEL_2"),
                                      QVariantList{QLatin1String(nivel1), QLatin1String(nivel2)});
    }

    void cambia(int cuantos)
    {
        ClientDataSet &ds = dm->cdsConteo();
        ds.edit();
        ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(cuantos);
        ds.post();
    }

    std::unique_ptr<DmConteo> dm;
};

TEST_F(DmConteoServidorTest, readEditAndSaveTheDemoBudget)
{
    dm->conecta();
    ASSERT_EQ(dm->numNiveles(), 2);
    const int activos =
        sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ACTIVO = 'S'")).toInt();
    ClientDataSet &empresa = dm->dataSetTotales(0);
    EXPECT_EQ(empresa.field(QStringLiteral("CT_REAL")).asInteger(), activos);
    EXPECT_EQ(empresa.field(QStringLiteral("CT_CUANTOS")).asInteger(), activos + 4 - 2 + 2);
    EXPECT_EQ(empresa.field(QStringLiteral("CT_VACANTES")).asInteger(), 6);
    EXPECT_EQ(empresa.field(QStringLiteral("CT_EXCEDENTE")).asInteger(), 2);
    ASSERT_TRUE(ubica("VTAS", "SUP"));
    EXPECT_EQ(dm->cdsConteo().field(QStringLiteral("CT_REAL")).asInteger(), 0);

    cambia(5);
    dm->agregaPresupuestos({QStringLiteral("ADM")}, {QStringLiteral("CHO=Chofer")});
    ASSERT_TRUE(ubica("PROD", "MAN"));
    dm->cdsConteo().deleteRecord();
    dm->enviar();
    EXPECT_EQ(dm->cdsConteo().changeCount(), 0);
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CT_NIVEL_1, CT_NIVEL_2, CT_NIVEL_3, CT_CUANTOS FROM CONTEO WHERE "
                             "CT_NIVEL_2 IN ('SUP', 'CHO', 'MAN') AND CT_NIVEL_1 IN ('VTAS', 'ADM', "
                             "'PROD') ORDER BY 1, 2")),
        (QStringList{"ADM|CHO||", "ADM|SUP||6", "PROD|CHO||2", "PROD|SUP||4", "VTAS|CHO||1", "VTAS|SUP||5"}));
    // The data is the server's again: the real count of the new row comes from the employees.
    ASSERT_TRUE(ubica("ADM", "CHO"));
    EXPECT_EQ(dm->cdsConteo().field(QStringLiteral("CT_REAL")).asInteger(), 0);
    EXPECT_EQ(dm->dataSetTotales(0).field(QStringLiteral("CT_CUANTOS")).asInteger(), activos + 4 - 2 + 5 - 5);
}

TEST_F(DmConteoServidorTest, aRowChangedMeanwhileIsRefused)
{
    dm->conecta();
    ASSERT_TRUE(ubica("PROD", "OPE"));
    sqlExec(
        demo(),
        QStringLiteral("UPDATE CONTEO SET CT_CUANTOS = 20 WHERE CT_NIVEL_1 = 'PROD' AND CT_NIVEL_2 = 'OPE'"));
    cambia(15);
    dm->enviar();
    EXPECT_GT(dm->cdsConteo().changeCount(), 0);
    ASSERT_TRUE(ubica("PROD", "OPE"));
    EXPECT_EQ(dm->cdsConteo().field(QStringLiteral("CT_CUANTOS")).asInteger(), 15);
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT CT_CUANTOS FROM CONTEO WHERE CT_NIVEL_1 = 'PROD' AND CT_NIVEL_2 = 'OPE'")),
              QStringList{"20"});
}

// The budget is read with the consult bit of right 131 and saved with the bits of its changes; the
// session's group decides, whatever the client holds.
TEST_F(DmConteoServidorTest, theBudgetAsksItsRight)
{
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    APIClienteConsultas &api = APIClienteConsultas::getSingleton();
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 131, 0);
    EXPECT_THROW(api.getConteo(demoUsuario()), Error);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 131, 1);
    VelaClientDataSet conteo;
    conteo.setData(api.getConteo(demoUsuario()).toByteArray());
    ASSERT_GT(conteo.recordCount(), 0);
    conteo.edit();
    conteo.field(QStringLiteral("CT_CUANTOS")).setAsInteger(99);
    conteo.post();
    int errores = 0;
    OleVariant nuevo;
    EXPECT_THROW(api.grabaConteo(demoUsuario(), conteo.deltaNull(), errores, nuevo), Error);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 131, 1 | 8);
    api.grabaConteo(demoUsuario(), conteo.deltaNull(), errores, nuevo);
    EXPECT_EQ(errores, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CONTEO WHERE CT_CUANTOS = 99")), QStringList{"1"});

    // The server refuses a negative budget whatever the client let through.
    conteo.mergeChangeLog();
    conteo.edit();
    conteo.field(QStringLiteral("CT_CUANTOS")).setAsInteger(-4);
    conteo.post();
    const OleVariant respuesta = api.grabaConteo(demoUsuario(), conteo.deltaNull(), errores, nuevo);
    EXPECT_EQ(errores, 1);
    const PacketContent rechazo = DataPacket::decode(respuesta.toByteArray());
    ASSERT_EQ(rechazo.messages.size(), 1u);
    EXPECT_EQ(rechazo.messages.at(0), QStringLiteral("Presupuesto debe Ser Igual o Mayor a Cero"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CONTEO WHERE CT_CUANTOS < 0")), QStringList{"0"});
}

} // namespace cardo
