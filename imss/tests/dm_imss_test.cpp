/*
 * Exercises DmIMSS without a server. DmImssKit supplies the session values as callbacks over its
 * own members and records change notices and premium requests, while the tests feed data sets
 * through alAdquirirDatos and open them with conectar. They then check refresh flags, the
 * remembered premium, calculated fields, defaults of new rows and the dialogs shown on deleting. A
 * test may change a kit member at any moment, and the module sees the new value at its next call.
 */
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/field.h"
#include "foundation/tipo_entidad.h"
#include "imss/dm_imss.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace cardo {

// A module whose session answers from plain members and whose server premium is counted.
struct DmImssKit
{
    // The callbacks hold a pointer to this kit, so it must stay where it was built; moving it
    // would leave them pointing at the old object.
    DmImssKit()
    {
        ContextoIMSS c;
        c.empresa = [this] { return OleVariant(empresa); };
        c.usuario = [] { return 7; };
        c.activos = [this] { return activos; };
        c.descripcionIMSS = [] { return QStringLiteral("A1: Marzo 2021 Ordinaria"); };
        c.avisaCambio = [this](const std::vector<int> &e) { avisos.push_back(e); };
        // The call is recorded before the result is worked out, so the first answer is 0.5 + 1 =
        // 1.5 and the second 2.5. A repeated 1.5 therefore proves that no new request was made.
        c.primaRiesgo = [this](const OleVariant &e, DateTime fecha, const QString &patron) {
            llamadas << e.toString() + QLatin1Char('|') + fecha.toQDate().toString(Qt::ISODate) +
                            QLatin1Char('|') + patron;
            return 0.5 + double(llamadas.size());
        };
        dm = std::make_unique<DmIMSS>(std::move(c));
    }

    struct Campo
    {
        const char *nombre;
        FieldType tipo;
    };
    // Opens a data set of the module on rows of integer (or text) values.
    static void carga(ClientDataSet &ds, const std::vector<Campo> &campos,
                      const std::vector<std::vector<int>> &filas)
    {
        // The rows are built in a separate data set and handed over whole, so the module's own
        // data set does not go through append and post for them.
        ClientDataSet fuente;
        for (const Campo &c : campos) {
            fuente.addFieldDef({QString::fromLatin1(c.nombre), c.tipo, c.tipo == FieldType::String ? 20 : 0});
        }
        fuente.createDataSet();
        for (const auto &fila : filas) {
            fuente.append();
            // A row may be shorter than the field list, which leaves its last fields unset, but
            // never longer, since the index is also used on campos.
            for (std::size_t i = 0; i < fila.size(); ++i) {
                Field &f = fuente.field(QString::fromLatin1(campos[i].nombre));
                if (campos[i].tipo == FieldType::String) {
                    f.setAsString(QString::number(fila[i]));
                } else if (campos[i].tipo == FieldType::Float) {
                    f.setAsFloat(fila[i]);
                } else {
                    f.setAsInteger(fila[i]);
                }
            }
            fuente.post();
        }
        // Clears the record of the inserts, so that the loaded rows count as data already saved
        // and not as changes to send.
        fuente.mergeChangeLog();
        ds.setData(fuente.data());
    }

    QString empresa = QStringLiteral("DEMO");
    ActivosIMSS activos{QStringLiteral("A1"), 2021, 3, TipoLiqIMSS::tlExtemporanea};
    std::vector<std::vector<int>> avisos;
    QStringList llamadas;
    // Declared last so that it is destroyed first, while the members its callbacks read still
    // exist.
    std::unique_ptr<DmIMSS> dm;
};

TEST(DmIMSS, changeNoticesFlagTheDataSetsOfEachRule)
{
    // The order matters: marked names are gathered in this order and compared as lists, and mid(1)
    // means everything except cdsIMSSDatosTot.
    const QStringList todos = {"cdsIMSSDatosTot", "cdsIMSSDatosBim",    "cdsMovBim",     "cdsIMSSDatosMen",
                               "cdsMovMen",       "cdsIMSSHisBim",      "cdsMovHisBim",  "cdsIMSSHisMen",
                               "cdsMovHisMen",    "cdsHisConciliaInfo", "cdsHisTotalBim"};
    const struct
    {
        const char *nombre;
        std::vector<int> entidades;
        TipoEstado estado;
        QStringList marcados;
    } casos[] = {
        {"34 y 36", {34, 36}, TipoEstado::stNinguno, todos.mid(1)},
        {"valores IMSS", {}, TipoEstado::stIMSS, todos},
        {"empleado", {}, TipoEstado::stEmpleado, todos.mid(1)},
        {"movimientos",
         {36},
         TipoEstado::stNinguno,
         {"cdsMovBim", "cdsMovMen", "cdsMovHisBim", "cdsMovHisMen", "cdsHisConciliaInfo", "cdsHisTotalBim"}},
        {"otra entidad", {10}, TipoEstado::stPeriodo, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new kit for each case, as flags raised by one notice would otherwise be counted in the
        // next.
        DmImssKit kit;
        // Creates the IDSE data set before the notice, so the last check shows that an existing
        // one is left unflagged, even by stIMSS, which flags all the names listed.
        kit.dm->dataSetMovimientosIDSE();
        kit.dm->notifyDataChange(c.entidades, c.estado);
        QStringList marcados;
        for (const QString &nombre : todos) {
            if (kit.dm->dataSet(nombre)->hayQueRefrescar()) {
                marcados << nombre;
            }
        }
        EXPECT_EQ(marcados, c.marcados);
        EXPECT_FALSE(kit.dm->dataSetMovimientosIDSE().hayQueRefrescar());
    }
}

TEST(DmIMSS, theRiskPremiumKeepsOneEntryPerCompanyYearAndRegistration)
{
    // Only the latest answer is remembered. Asking for B displaces A, so the next A is requested
    // again; a change of company or limpiaPrimaRiesgo also forces a request. Seven calls thus give
    // five requests, each dated 31 December of the year asked for.
    DmImssKit kit;
    EXPECT_DOUBLE_EQ(kit.dm->getPrimaRiesgo(2020, QStringLiteral("A")), 1.5);
    EXPECT_DOUBLE_EQ(kit.dm->getPrimaRiesgo(2020, QStringLiteral("A")), 1.5);
    kit.dm->getPrimaRiesgo(2020, QStringLiteral("B"));
    kit.dm->getPrimaRiesgo(2020, QStringLiteral("A"));
    kit.empresa = QStringLiteral("OTRA");
    kit.dm->getPrimaRiesgo(2020, QStringLiteral("A"));
    kit.dm->getPrimaRiesgo(2020, QStringLiteral("A"));
    kit.dm->limpiaPrimaRiesgo();
    kit.dm->getPrimaRiesgo(2020, QStringLiteral("A"));
    EXPECT_EQ(kit.llamadas, (QStringList{"DEMO|2020-12-31|A", "DEMO|2020-12-31|B", "DEMO|2020-12-31|A",
                                         "OTRA|2020-12-31|A", "OTRA|2020-12-31|A"}));
}

TEST(DmIMSS, theDecreeFieldsApplyOnlyInTheirMonthsOf2009)
{
    // The cases sit on the edges of the two periods: the discount holds in May and June, the part
    // payments in June and November, and both in June alone. June 2010 shows that the year counts
    // as well as the month.
    const struct
    {
        int year;
        int mes;
        bool descuento;
        bool parcialidades;
    } casos[] = {
        {2009, 4, false, false}, {2009, 5, true, false},   {2009, 6, true, true},
        {2009, 11, false, true}, {2009, 12, false, false}, {2010, 6, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        const DmIMSS::Decreto20 d = DmIMSS::aplicaDecreto20(c.year, c.mes);
        EXPECT_EQ(d.descuento20, c.descuento);
        EXPECT_EQ(d.parcialidades, c.parcialidades);
    }
}

TEST(DmIMSS, movementListsShowDisabilityNetOfLicenceOnEveryRowAndLeaveNothingToSend)
{
    for (const bool vacia : {false, true}) {
        SCOPED_TRACE(vacia);
        DmImssKit kit;
        VelaClientDataSet &mov = kit.dm->cdsMovMen();
        // Takes the place of the server: conectar gets its rows from here. The flag is captured by
        // value, so the callback does not depend on the loop variable.
        mov.alAdquirirDatos = [vacia](VelaClientDataSet &d) {
            std::vector<std::vector<int>> filas;
            if (!vacia) {
                // Shown days are LM_INCAPAC less LM_LIC: 5 - 2 = 3, 4 - 1 = 3 and 0 - 0 = 0. The
                // deductions differ from row to row, so one worked out from a single row would not
                // fit all three.
                filas = {{2, 5, 2}, {1, 4, 1}, {3, 0, 0}};
            }
            DmImssKit::carga(d,
                             {{"LM_CLAVE", FieldType::Integer},
                              {"LM_INCAPAC", FieldType::Integer},
                              {"LM_LIC", FieldType::Integer}},
                             filas);
        };
        mov.conectar();
        QStringList textos;
        for (mov.first(); !mov.eof(); mov.next()) {
            textos << mov.field(QStringLiteral("LM_INCAPAC")).displayText();
        }
        EXPECT_EQ(textos, vacia ? QStringList() : (QStringList{"3", "3", "0"}));
        // The net figure must not leave a pending change in the data set, or merely opening the
        // list would give it something to send.
        EXPECT_EQ(mov.changeCount(), 0);
    }
}

TEST(DmIMSS, theConciliationCalculatesItsProvisionAndDifferences)
{
    DmImssKit kit;
    VelaClientDataSet &c = kit.dm->cdsHisConciliaInfo();
    c.alAdquirirDatos = [](VelaClientDataSet &d) {
        DmImssKit::carga(d,
                         {{"LE_ACUMULA", FieldType::Float},
                          {"LE_BIM_ANT", FieldType::Float},
                          {"LE_BIM_SIG", FieldType::Float},
                          {"LE_INF_AMO", FieldType::Float}},
                         {{100, 20, -10, 95}});
    };
    c.conectar();
    // The expected values follow from the row loaded: 100 + 20 = 120, then 120 + (-10) = 110, with
    // the following period added under its own sign. The differences are 110 - 95 = 15 for the
    // provision and 100 - 95 = 5 for the accumulated amount.
    EXPECT_DOUBLE_EQ(c.field(QStringLiteral("LE_BIM_ACTUAL")).asFloat(), 120.0);
    EXPECT_DOUBLE_EQ(c.field(QStringLiteral("LE_BIM_CALC")).asFloat(), 110.0);
    EXPECT_DOUBLE_EQ(c.field(QStringLiteral("LE_DIF_PROV")).asFloat(), 15.0);
    EXPECT_DOUBLE_EQ(c.field(QStringLiteral("LE_DIF_ACUM")).asFloat(), 5.0);
}

TEST(DmIMSS, totalsTakeTheActiveValuesAndAnUnchangedSaveSendsNothing)
{
    DmImssKit kit;
    // Records the dialogs in shown and replies to questions with answer, so borrar can run without
    // a user.
    VcdsTestDialogs cajas;
    VelaClientDataSet &tot = kit.dm->cdsIMSSDatosTot();
    tot.alAdquirirDatos = [](VelaClientDataSet &d) {
        DmImssKit::carga(d,
                         {{"LS_PATRON", FieldType::String},
                          {"LS_YEAR", FieldType::Integer},
                          {"LS_MONTH", FieldType::Integer},
                          {"LS_TIPO", FieldType::Integer},
                          {"US_CODIGO", FieldType::Integer},
                          {"LS_STATUS", FieldType::Integer},
                          {"LS_FEC_REC", FieldType::Date},
                          {"LS_NUM_TRA", FieldType::Integer}},
                         {});
    };
    tot.conectar();
    tot.enviar();
    EXPECT_TRUE(kit.avisos.empty());

    // With no rows there is nothing to confirm: an information box appears instead of the
    // question.
    tot.borrar();
    EXPECT_EQ(cajas.shown, QStringList{QString::fromUtf8("informacion|¡ Error !|No Hay Datos Para Borrar")});

    // The new row takes registration, year, month and type from activos and the user code 7 from
    // the session callback; status starts at 0 and the receipt date empty.
    tot.append();
    EXPECT_EQ(tot.field(QStringLiteral("LS_PATRON")).asString(), QStringLiteral("A1"));
    EXPECT_EQ(tot.field(QStringLiteral("LS_YEAR")).asInteger(), 2021);
    EXPECT_EQ(tot.field(QStringLiteral("LS_MONTH")).asInteger(), 3);
    EXPECT_EQ(tot.field(QStringLiteral("LS_TIPO")).asInteger(), 1);
    EXPECT_EQ(tot.field(QStringLiteral("US_CODIGO")).asInteger(), 7);
    EXPECT_EQ(tot.field(QStringLiteral("LS_STATUS")).asInteger(), 0);
    EXPECT_EQ(tot.field(QStringLiteral("LS_FEC_REC")).asDateTime(), DateTime());
    tot.field(QStringLiteral("LS_NUM_TRA")).setAsInteger(12);
    tot.post();
    // Makes the appended row count as stored, so what follows deletes an existing record and not a
    // pending insert.
    tot.mergeChangeLog();

    cajas.shown.clear();
    // Answers no, so the row must still be there afterwards. The 12 in the question is LS_NUM_TRA,
    // and the text between the angle brackets comes from descripcionIMSS, not from activos.
    cajas.answer = false;
    tot.borrar();
    EXPECT_EQ(cajas.shown, QStringList{QString::fromUtf8(
                               "sino|¡ Atención !|El Registro de IMSS < A1: Marzo 2021 Ordinaria >\n"
                               "Contiene Aportaciones Calculadas de 12 Empleados.\n"
                               "¿ Desea BORRARLO Completamente del Sistema ?")});
    EXPECT_EQ(tot.recordCount(), 1);
}

TEST(DmIMSS, theIdseMovementsAreLocalAndMadeOnFirstUse)
{
    DmImssKit kit;
    VelaClientDataSet &idse = kit.dm->dataSetMovimientosIDSE();
    // It is open and empty without alAdquirirDatos or conectar, since its fields are defined
    // locally.
    EXPECT_TRUE(idse.isActive());
    EXPECT_TRUE(idse.isEmpty());
    QStringList campos;
    for (const char *nombre : {"TIPO", "NSS", "FECHA", "PAGINA", "VALIDO", "TEXTO"}) {
        if (idse.findField(QString::fromLatin1(nombre)) != nullptr) {
            campos << QString::fromLatin1(nombre);
        }
    }
    EXPECT_EQ(campos.size(), 6);
    // Compares addresses: a second call must return the same data set, or movements already read
    // into it would be lost to the caller.
    EXPECT_EQ(&kit.dm->dataSetMovimientosIDSE(), &idse);
}

} // namespace cardo
