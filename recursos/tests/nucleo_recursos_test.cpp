/*
 * Exercises DmRecursos with no server behind it, on in-memory data sets whose fields, events and
 * change logs the tests set up themselves. The fixture hands the module callbacks that read the
 * fixture's own members, so a test changes the user's levels or the active payroll type by
 * assigning a member and then triggers the module's check. The descriptor table drives the broad
 * tests: it is walked to compare the built data sets with their descriptions and to collect the
 * ones flagged stale. Refusals are observed as exceptions whose message is compared, and the
 * generic history write proves that it tried to send by failing.
 */
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "recursos/dm_recursos.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace cardo {

// The module without a server: the REST settings point at a loopback port where nothing listens,
// so any call that reached the transport fails at once with a connection error.
class NucleoRecursosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the module is built and replaced by an empty source in TearDown, so the
        // dead address does not reach other tests of the same process. The short timeouts bound
        // the wait in the tests that do reach the transport.
        setRestSettingsSource([] {
            RestSettings settings;
            settings.serverUrl = QStringLiteral("http://127.0.0.1:1/SistemaCardoAPI/");
            settings.connectTimeoutMs = 2'000;
            settings.totalTimeoutMs = 2'000;
            return settings;
        });
        // An empty handler clears what an earlier test may have installed, so that a failed
        // connection surfaces as an exception in the test that caused it.
        setConnectionProblemHandler({});
        instalaDialogosDataSet();
        ContextoRecursos c;
        // Every number asked is recorded before it is answered, so a test can tell a refusal made
        // without the lookup from one made after it. Employee 7 is the one that exists; for the
        // rest the description is left untouched.
        c.empleadoLookup = [this](int numero, QString &descripcion) {
            consultas.push_back(numero);
            if (numero == 7) {
                descripcion = QString::fromUtf8("Núñez Ávila, José");
                return true;
            }
            return false;
        };
        // The module gets the address of a fixture member, not a copy, so the rows that
        // llenaTipos() adds after the module is built are the ones it sees.
        c.cdsTPeriodos = [this] { return &tipos; };
        // Evaluated at the moment of the call: a test that assigns nivelesUsuario changes the
        // outcome of the next check without rebuilding the module.
        c.confidencialidadUsuario = [this] { return nivelesUsuario; };
        c.periodoActivo = [this] {
            DatosPeriodo p;
            p.tipo = tipoActivo;
            return p;
        };
        // The context is moved into the module, so c must not be used after this line.
        dm = std::make_unique<DmRecursos>(std::move(c));
        llenaTipos();
        // The entries are "number=name" and the numbers are the same as the TP_TIPO values of
        // llenaTipos(). The list belongs to the process and not to the module, which is why
        // TearDown destroys it by its identifier.
        creaListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo,
                             {QStringLiteral("0=Diaria"), QStringLiteral("1=Semanal"),
                              QStringLiteral("2=Catorcenal"), QStringLiteral("3=Quincenal"),
                              QStringLiteral("4=Mensual")});
    }
    void TearDown() override
    {
        destruyeListaEnEjecucion(ListaEnEjecucion::ListaTipoPeriodo);
        // The module goes while the members its callbacks point to are still alive. Left to the
        // destructor it would outlive tipos, because members are destroyed in reverse order of
        // declaration and dm is declared first.
        dm.reset();
        setRestSettingsSource({});
    }

    // The payroll types of the session with their confidentiality levels.
    void llenaTipos()
    {
        // The three field names tell the lookup which columns hold the key, the description and
        // the confidentiality levels. They are set before the columns exist, and the columns must
        // be added before createTempDataset() builds the storage.
        tipos.setName(QStringLiteral("cdsTPeriodos"));
        tipos.setLookupKeyField(QStringLiteral("TP_TIPO"));
        tipos.setLookupDescriptionField(QStringLiteral("TP_DESCRIP"));
        tipos.setLookupConfidenField(QStringLiteral("TP_NIVEL0"));
        tipos.init();
        tipos.addIntegerField(QStringLiteral("TP_TIPO"));
        tipos.addStringField(QStringLiteral("TP_DESCRIP"), 30);
        tipos.addStringField(QStringLiteral("TP_NIVEL0"), 30);
        tipos.createTempDataset();
        // The levels are comma-separated, and the rows cover the cases of the payroll check: none
        // (0), two levels (1), one that the default user "A,B" lacks (2 and 3), and one that
        // matches only when case is ignored (4, "b" against "B").
        const struct
        {
            int tipo;
            const char *nombre;
            const char *niveles;
        } filas[] = {
            {0, "Diaria", ""},     {1, "Semanal", "A,B"}, {2, "Catorcenal", "C"},
            {3, "Quincenal", "Z"}, {4, "Mensual", "b"},
        };
        for (const auto &f : filas) {
            tipos.append();
            tipos.field(QStringLiteral("TP_TIPO")).setAsInteger(f.tipo);
            tipos.field(QStringLiteral("TP_DESCRIP")).setAsString(QLatin1String(f.nombre));
            tipos.field(QStringLiteral("TP_NIVEL0")).setAsString(QLatin1String(f.niveles));
            tipos.post();
        }
        // Turns the appended rows into stored ones, so the catalogue carries no pending changes.
        tipos.mergeChangeLog();
    }

    // A data set with one stored row: CB_CODIGO, and CB_NOMINA of the payroll type given.
    static void unRenglon(VelaClientDataSet &ds, int nomina)
    {
        // Closing and initialising first lets the helper rebuild a data set of the module as well
        // as a fresh local one. The fields are created anew here, so events must be attached to
        // them after this call.
        ds.close();
        ds.init();
        ds.addIntegerField(QStringLiteral("CB_CODIGO"));
        ds.addIntegerField(QStringLiteral("CB_NOMINA"));
        ds.createTempDataset();
        ds.append();
        // Employee 7 is the number that the fixture's lookup knows.
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(7);
        ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(nomina);
        ds.post();
        // Without this the row would still count as an insertion; merged, it is the stored row and
        // changeCount() starts at 0, which the history and deletion tests rely on.
        ds.mergeChangeLog();
    }

    // The names of the module's data sets flagged stale.
    std::set<QString> marcados()
    {
        // A set makes the comparison independent of the order of the table, and a mismatch prints
        // the names involved.
        std::set<QString> nombres;
        for (const DescriptorRecursos &d : descriptoresRecursos()) {
            if (dm->dataSet(d.rds).hayQueRefrescar()) {
                nombres.insert(QString::fromLatin1(d.dataSet));
            }
        }
        return nombres;
    }

    // Rebuilt for each test by SetUp, so flags, events and rows set on its data sets do not carry
    // over to the next one.
    std::unique_ptr<DmRecursos> dm;
    VelaLookupDataSet tipos;
    QString nivelesUsuario = QStringLiteral("A,B");
    qint16 tipoActivo = 1;
    // The employee numbers passed to the lookup, in the order they were asked.
    std::vector<int> consultas;
};

// The table of data sets: every name once, in its place, with the tags and the handlers the
// module gives them.
TEST_F(NucleoRecursosTest, descriptorsDescribeEveryDataSet)
{
    // The data sets expected to have a tag. One that is missing here must have tag 0, so a new
    // tagged data set has to be added to this list too. Tags are not unique: 131 and 18, for
    // instance, are shared by several data sets.
    const struct
    {
        const char *dataSet;
        int tag;
    } conTag[] = {
        {"cdsHisCursos", 9},
        {"cdsHisPagosIMSS", 14},
        {"cdsHisAcumulados", 7},
        {"cdsHisAhorros", 8},
        {"cdsHisCursosProg", 1},
        {"cdsHisIncapaci", 11},
        {"cdsHisNominas", 13},
        {"cdsHisPermiso", 15},
        {"cdsHisPrestamos", 16},
        {"cdsHisVacacion", 17},
        {"cdsEditHisKardex", 18},
        {"cdsKar_Fija", 18},
        {"cdsHisTools", 48},
        {"cdsGridEmpTools", 49},
        {"cdsGridGlobalTools", 50},
        {"cdsGridBackTools", 51},
        {"cdsGridIncapaci", 11},
        {"cdsGridPrestamos", 11},
        {"cdsCursosEmpleado", 9},
        {"cdsKarCertificaciones", 95},
        {"cdsGridEmpCertific", 49},
        {"cdsGridGlobalCertific", 49},
        {"cdsHisCerProg", 1},
        {"cdsHisCreInfonavit", 131},
        {"cdsHisPensionesAlimenticias", 131},
        {"cdsHisSGM", 131},
        {"cdsSaldoVacaciones", 17},
        {"cdsSaldoVacacionesTotales", 17},
        {"cdsHisCompeten", 131},
        {"cdsHisCompEvalua", 131},
        {"cdsPlanCapacitacion", 131},
        {"cdsMatrizHabilidades", 131},
        {"cdsHisAcumuladosRS", 185},
        {"cdsMatrizCursos", 131},
        {"cdsHistorialFonacot", 16},
        {"cdsHisVacacionSoloLectura", 17},
    };
    std::set<QString> nombres;
    int conEtiqueta = 0;
    int estandar = 0;
    for (const DescriptorRecursos &d : descriptoresRecursos()) {
        const QString nombre = QString::fromLatin1(d.dataSet);
        SCOPED_TRACE(nombre.toStdString());
        // insert() reports false for a name already present, which is how a repeated data set
        // shows up.
        EXPECT_TRUE(nombres.insert(nombre).second);
        // The same object must be reached by name and by enumerator, and descriptor() must lead
        // back from it to this very table entry, which is why addresses are compared and not
        // contents.
        VelaClientDataSet *ds = dm->dataSet(nombre);
        // Stops the test here, as the following lines dereference the pointer.
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(ds, &dm->dataSet(d.rds));
        EXPECT_EQ(ds->name(), nombre);
        EXPECT_EQ(dm->descriptor(*ds), &d);
        EXPECT_EQ(ds->indexFieldNames(), QString::fromLatin1(d.indice));
        // The tools, the loans and their grids, the account and Infonavit grids, the
        // accumulations per legal entity, the documents, the vacation plan, the course and certification
        // grids, the enrolment, the approved list and the employee competencies and evaluations have
        // reconcile handlers of their own.
        const bool propio =
            d.rds == Rds::HisTools || d.rds == Rds::HisPrestamos || d.rds == Rds::GridPrestamos ||
            d.rds == Rds::GridEmpTools || d.rds == Rds::GridGlobalTools || d.rds == Rds::GridBackTools ||
            d.rds == Rds::BancaElec || d.rds == Rds::TarjetasDespensa || d.rds == Rds::TarjetasGasolina ||
            d.rds == Rds::Infonavit || d.rds == Rds::HisAcumuladosRS || d.rds == Rds::Documento ||
            d.rds == Rds::HisIncapaci || d.rds == Rds::GridIncapaci || d.rds == Rds::HisPermiso ||
            d.rds == Rds::PlanVacacion || d.rds == Rds::GridCursos || d.rds == Rds::Inscritos ||
            d.rds == Rds::Aprobados || d.rds == Rds::GridEmpCertific || d.rds == Rds::GridGlobalCertific ||
            d.rds == Rds::HisCompeten || d.rds == Rds::HisCompEvalua;
        // The comparison works both ways: a data set with neither the standard handler nor one of
        // its own must have none. Giving a data set its own handler therefore means adding it to
        // the condition above.
        EXPECT_EQ(bool(ds->events().onReconcileError), d.reconciliaStd || propio);
        // The kind in the descriptor must agree with the class that was really built, since
        // lookups are a derived class.
        EXPECT_EQ(dynamic_cast<VelaLookupDataSet *>(ds) != nullptr, d.tipo == TipoRecursos::Lookup);
        const auto *esperado = std::find_if(std::begin(conTag), std::end(conTag), [&d](const auto &c) {
            return std::string_view(c.dataSet) == d.dataSet;
        });
        EXPECT_EQ(d.tag, esperado == std::end(conTag) ? 0 : esperado->tag);
        conEtiqueta += d.tag > 0 ? 1 : 0;
        estandar += d.reconciliaStd ? 1 : 0;
    }
    EXPECT_EQ(nombres.size(), 80u);
    // The loop looks up each descriptor in the list but would not notice a listed name that the
    // table lacks. Equal counts, together with the unique names, close that gap.
    EXPECT_EQ(conEtiqueta, int(std::size(conTag)));
    EXPECT_EQ(estandar, 33);
    EXPECT_EQ(dm->dataSet(QStringLiteral("cdsNoExiste")), nullptr);
    // Two data sets have tag 18, cdsEditHisKardex and cdsKar_Fija, and the search by tag must
    // settle on the first of these. Tag 0 marks a data set without a tag, so searching for it
    // finds nothing although many descriptors have it.
    EXPECT_EQ(descriptorRecursosPorTag(18)->rds, Rds::EditHisKardex);
    EXPECT_EQ(descriptorRecursosPorTag(0), nullptr);
    EXPECT_EQ(descriptorRecursosPorTag(999), nullptr);
    EXPECT_EQ(dm->cdsPlazasLookup().lookupName(), QStringLiteral("Plazas"));
    EXPECT_EQ(dm->cdsPlazasSearch().lookupKeyField(), QStringLiteral("PL_FOLIO"));
    EXPECT_EQ(dm->cdsPlazasSearch().lookupDescriptionField(), QStringLiteral("PL_NOMBRE"));
    // Asking for a plain data set as a lookup throws instead of returning something unusable.
    EXPECT_THROW(dm->lookupDe(Rds::HisKardex), Error);
}

// Which data sets a change notice flags stale, the edge cases of the table first.
TEST_F(NucleoRecursosTest, changeNoticesFlagTheirDataSets)
{
    const std::set<QString> delEmpleado{"cdsEmpPercepcion",
                                        "cdsHisVacacion",
                                        "cdsEmpAntesCur",
                                        "cdsEmpAntesPto",
                                        "cdsEmpFoto",
                                        "cdsIdentFoto",
                                        "cdsEmpParientes",
                                        "cdsHisIncapaci",
                                        "cdsHisAcumulados",
                                        "cdsHisCursos",
                                        "cdsHisPagosIMSS",
                                        "cdsHisCursosProg",
                                        "cdsHisNominas",
                                        "cdsHisPermiso",
                                        "cdsHisPrestamos",
                                        "cdsHisAhorros",
                                        "cdsHisKardex",
                                        "cdsHisTools",
                                        "cdsKarCertificaciones",
                                        "cdsHisCreInfonavit",
                                        "cdsHisCerProg",
                                        "cdsDocumento",
                                        "cdsHisPensionesAlimenticias",
                                        "cdsHisSGM",
                                        "cdsHisCompeten",
                                        "cdsHisCompEvalua",
                                        "cdsPlanCapacitacion"};
    // A name written twice in the literal would vanish silently in the set; the count catches it.
    ASSERT_EQ(delEmpleado.size(), 27u);
    // Entities and state add up, and a data set named by both is flagged once. Entity 50 alone
    // gives cdsHisNominas and cdsPlazasLookup, stSistema alone gives cdsHisAcumulados and
    // cdsHisNominas, and the last case expects the union of three. An unknown entity such as 999
    // adds nothing, and stPeriodo flags nothing without an entity.
    const struct
    {
        std::vector<int> entidades;
        TipoEstado estado;
        std::set<QString> flagged;
    } cases[] = {
        {{}, TipoEstado::stEmpleado, delEmpleado},
        {{}, TipoEstado::stSistema, {"cdsHisAcumulados", "cdsHisNominas"}},
        {{33}, TipoEstado::stNinguno, {"cdsHisKardex", "cdsPlazasLookup"}},
        {{}, TipoEstado::stPeriodo, {}},
        {{10}, TipoEstado::stPeriodo, {"cdsEmpPercepcion", "cdsHisVacacion", "cdsPlazasLookup"}},
        {{28}, TipoEstado::stNinguno, {"cdsEmpFoto", "cdsIdentFoto"}},
        {{70}, TipoEstado::stNinguno, {"cdsHisVacacion", "cdsHisKardex"}},
        {{266}, TipoEstado::stNinguno, {"cdsPlanVacacion", "cdsHisVacacion", "cdsHisKardex"}},
        {{29}, TipoEstado::stNinguno, {"cdsHisIncapaci"}},
        {{1}, TipoEstado::stNinguno, {"cdsHisAcumulados"}},
        {{11}, TipoEstado::stNinguno, {"cdsHisAcumulados"}},
        {{32}, TipoEstado::stNinguno, {"cdsHisCursos"}},
        {{34}, TipoEstado::stNinguno, {"cdsHisPagosIMSS"}},
        {{95}, TipoEstado::stNinguno, {"cdsHisCursosProg"}},
        {{50}, TipoEstado::stNinguno, {"cdsHisNominas", "cdsPlazasLookup"}},
        {{55}, TipoEstado::stNinguno, {"cdsHisPermiso"}},
        {{57}, TipoEstado::stNinguno, {"cdsHisPrestamos"}},
        {{2}, TipoEstado::stNinguno, {"cdsHisAhorros"}},
        {{83}, TipoEstado::stNinguno, {"cdsHisKardex"}},
        {{158}, TipoEstado::stNinguno, {"cdsHisTools"}},
        {{211}, TipoEstado::stNinguno, {"cdsSesion"}},
        {{253}, TipoEstado::stNinguno, {"cdsReserva"}},
        {{263}, TipoEstado::stNinguno, {"cdsKarCertificaciones"}},
        {{344}, TipoEstado::stNinguno, {"cdsHisPensionesAlimenticias"}},
        {{355}, TipoEstado::stNinguno, {"cdsHisSGM"}},
        {{377}, TipoEstado::stNinguno, {"cdsHisCompeten"}},
        {{379}, TipoEstado::stNinguno, {"cdsPlanCapacitacion"}},
        {{34, 57, 999}, TipoEstado::stNinguno, {"cdsHisPagosIMSS", "cdsHisPrestamos"}},
        {{50}, TipoEstado::stSistema, {"cdsHisAcumulados", "cdsHisNominas", "cdsPlazasLookup"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.entidades) + " estado " + std::to_string(int(c.estado)));
        // Flags stay up until they are reset, so each case begins by lowering them all; otherwise
        // it would also see those of the case before.
        for (const DescriptorRecursos &d : descriptoresRecursos()) {
            dm->dataSet(d.rds).resetDataChange();
        }
        dm->notifyDataChange(c.entidades, c.estado);
        EXPECT_EQ(marcados(), c.flagged);
    }
}

// The employee number of a capture grid: 0 and negative numbers are refused before the lookup is
// asked; an unknown number is refused with its number; a known one is taken.
TEST_F(NucleoRecursosTest, gridEmployeeCheck)
{
    VelaClientDataSet grid;
    unRenglon(grid, 0);
    // The module's handler is attached by hand to a local grid, after unRenglon() has created the
    // field. It runs when the field is set, and refuses a number by throwing.
    grid.field(QStringLiteral("CB_CODIGO")).events().onValidate = [this](Field &f) {
        dm->cdsGridCB_CODIGOValidate(f);
    };
    const struct
    {
        int numero;
        const char *error;
        std::vector<int> consultas;
    } cases[] = {
        {0, "Número de Empleado Debe Ser Mayor a Cero", {}},
        {-3, "Número de Empleado Debe Ser Mayor a Cero", {}},
        {5, "No Existe el Empleado #5", {5}},
        {7, "", {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        consultas.clear();
        grid.edit();
        grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(7);
        // Setting 7 just above already runs the check and asks the lookup, so the record is
        // emptied again to hold only what the number under test causes.
        consultas.clear();
        QString error;
        try {
            grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(c.numero);
        } catch (const DataSetError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_EQ(consultas, c.consultas);
        // A refused number must not stay in the field: after trying 5 it still holds the 7 set
        // before.
        EXPECT_EQ(grid.field(QStringLiteral("CB_CODIGO")).asInteger(), *c.error == '\0' ? c.numero : 7);
        // Leaves edit mode and drops the change, so the next case starts from the stored row.
        grid.cancel();
    }
}

// The payroll-type check compares the type's levels with the user's (never the company's); a
// type or a user without levels passes; the stored value set again is not checked.
TEST_F(NucleoRecursosTest, payrollTypeCheckUsesTheUsersLevels)
{
    VelaClientDataSet ds;
    unRenglon(ds, 2);
    // Attached after the row is stored with type 2, so the check starts with a stored value to
    // compare against and did not run while the row was built.
    dm->attachValidaTipoNomina(ds.field(QStringLiteral("CB_NOMINA")));
    // A type passes when it shares at least one level with the user. Type 1 has "A,B": user "A,B"
    // passes and user "Z" is refused, while type 3 with "Z" gives the opposite result for the same
    // two users.
    const struct
    {
        const char *usuario;
        // Affects the message and not the verdict in these cases: type 3 is refused for user "A,B"
        // with either value, by name when the active type is 1 and with the general text when it
        // is -1.
        qint16 tipoActivo;
        int tipo;
        const char *error;
    } cases[] = {
        {"A,B", 1, 1, ""},
        {"A,B", 1, 4, ""}, // levels compare without case
        {"A,B", 1, 0, ""}, // a type without levels
        {"A,B", 1, 3, "No es posible asignar el tipo de nómina: 'Quincenal' "},
        {"A,B", -1, 3, "El tipo de nómina es invalido."},
        {"", 1, 3, ""}, // a user without levels
        {"Z", 1, 3, ""},
        {"Z", 1, 1, "No es posible asignar el tipo de nómina: 'Semanal' "},
        {"A", 1, 9, ""}, // a type the session does not list has no levels
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.usuario) + " tipo " + std::to_string(c.tipo));
        nivelesUsuario = QLatin1String(c.usuario);
        tipoActivo = c.tipoActivo;
        ds.edit();
        QString error;
        try {
            ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(c.tipo);
        } catch (const DataSetError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        // Returns the field to the stored type 2, so every case is a change away from 2 and is
        // really checked.
        ds.cancel();
    }
    // Type 2 is stored and the user may not see it: choosing another type and then type 2 again
    // checks only the other one.
    nivelesUsuario = QStringLiteral("A");
    ds.edit();
    ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(1);
    EXPECT_NO_THROW(ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(2));
    EXPECT_EQ(ds.field(QStringLiteral("CB_NOMINA")).asInteger(), 2);
    // The exemption covers the stored value alone: type 3 is still refused within the same edit.
    EXPECT_THROW(ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(3), DataSetError);
    ds.cancel();
}

// The generic history write makes no call when nothing changed; with a change it does call (and
// here fails, as nothing listens).
TEST_F(NucleoRecursosTest, historyWriteNeedsChanges)
{
    VelaClientDataSet &ds = dm->cdsHisAcumulados();
    // Detaches the module's handler so that posting only fills the change log; the write is then
    // called explicitly, and an exception can come only from that call.
    ds.events().afterPost = {};
    unRenglon(ds, 1);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_NO_THROW(dm->cdsHistorialAfterPost(ds));
    // Editing the stored row leaves one pending change, the difference that makes the second call
    // go to the transport.
    ds.edit();
    ds.field(QStringLiteral("CB_NOMINA")).setAsInteger(2);
    ds.post();
    EXPECT_ANY_THROW(dm->cdsHistorialAfterPost(ds));
    // A data set without a history number is never written as a history.
    VelaClientDataSet &sinTag = dm->cdsOrganigrama();
    unRenglon(sinTag, 1);
    // The row is changed first, so that the silent return for unchanged data cannot hide the
    // refusal.
    sinTag.edit();
    sinTag.field(QStringLiteral("CB_NOMINA")).setAsInteger(2);
    sinTag.post();
    EXPECT_THROW(dm->cdsHistorialAfterPost(sinTag), Error);
}

// A confirmed deletion deletes the row and sends; a cancelled one leaves everything.
TEST_F(NucleoRecursosTest, confirmedDeletion)
{
    VelaClientDataSet &ds = dm->cdsHisCursos();
    unRenglon(ds, 1);
    int envios = 0;
    // Replaces the sending step with a counter, so the deletion is tested without reaching the
    // transport.
    ds.alEnviarDatos = [&envios](VelaClientDataSet &) { ++envios; };
    {
        // The answer must be queued before borrar() opens its dialog. The inner block ends this
        // script before the next one is created, so the two answers cannot mix.
        DialogScript boxes;
        boxes.answer(mrCancel);
        ds.borrar();
        // Exactly one question is asked; the assertion also guards the index on the next line.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
        EXPECT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(envios, 0);
    }
    DialogScript boxes;
    boxes.answer(mrOk);
    ds.borrar();
    // The row goes first and the sending follows within the same borrar() call, exactly once.
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_EQ(envios, 1);
}

// The module's parts and its small shared objects.
TEST_F(NucleoRecursosTest, refreshFlagIsTakenOnce)
{
    RefrescoKardex &r = dm->refrescoKardex();
    EXPECT_FALSE(r.isSet());
    // consume() returns the flag and lowers it in one step, so one set() triggers a single refresh
    // however many callers ask afterwards.
    EXPECT_FALSE(r.consume());
    r.set();
    EXPECT_TRUE(r.isSet());
    EXPECT_TRUE(r.consume());
    EXPECT_FALSE(r.isSet());
    EXPECT_FALSE(r.consume());
    r.set();
    // clear() drops a pending refresh without anyone taking it.
    r.clear();
    EXPECT_FALSE(r.consume());
}

} // namespace cardo
