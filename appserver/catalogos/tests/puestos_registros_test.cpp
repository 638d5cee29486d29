/*
 * Tests positions, employer registrations and labour areas over HTTP, with one helper building the
 * requests and another reading the stored rows by SQL. Details travel in two ways. A position's
 * perceptions and tools have read and write operations of their own, which take the position's
 * code. A registration's premiums are nested in its qryDetail field and go in the same delta as
 * the registration, through GrabaCatalogo. In both cases a bad row is counted in ErrorCount while
 * the reply itself succeeds, whereas a missing right or an unknown position makes the whole reply
 * an error.
 */
#include "appserver/core/rights_table.h"
#include "appserver/demo_company.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

// The positions with their fixed perceptions and tools, the labour module's areas and the
// employer registrations with their premiums, through HTTP with the demo's users: the
// administrator holds every right, the limited user none of the positions' or registrations'.
class PuestosRegistrosTest : public AppserverModuleTest
{
protected:
    // Both rights are taken from the catalogue descriptors at compile time, so the tests follow
    // the table if an entry is renumbered.
    static constexpr int kDerechoPuestos = descriptorCatalogo(Cds::Puestos).derecho;
    static constexpr int kDerechoRegistros = descriptorCatalogo(Cds::RPatron).derecho;

    // One builder for all the calls of these tests: a null code, a null delta or a negative
    // catalogue leaves its member out of the request. The default catalogue is -1 because 0 is a
    // real one, that of the positions.
    static AppserverTestReply llama(AppserverModuleClient &client, ServerModule modulo, const char *operacion,
                                    const OleVariant &empresa, const char *puesto = nullptr,
                                    const QByteArray *delta = nullptr, int catalogo = -1)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        if (catalogo >= 0) {
            request.addInteger(QLatin1String("iCatalogo"), catalogo);
        }
        // A null pointer means a call without a delta, while an empty array means a write with
        // nothing changed, which is sent as a null value.
        if (delta != nullptr) {
            oleVariantToJson(request.addMember(QLatin1String("oDelta")),
                             delta->isEmpty() ? OleVariant::null() : OleVariant::fromByteArray(*delta), true);
        }
        if (puesto != nullptr) {
            request.addText(QLatin1String("sCodigo"), QString::fromUtf8(puesto));
        }
        // ErrorCount belongs to writes alone, and is added after the code so that it comes last in
        // the request.
        if (delta != nullptr) {
            request.addInteger(QLatin1String("ErrorCount"), 0);
        }
        return client.post(modulo, operacion, request);
    }

    // Loading replaces what the data set held, pending changes included, so the tests use it to
    // start anew. A failed ASSERT leaves this helper but not the test that called it.
    static void carga(ClientDataSet &ds, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The error count of a write that must not fail; -1 when it failed.
    static int errores(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        // The inner default gives -1 as well when the reply succeeds but has no count, so neither
        // case can be taken for zero refusals.
        return reply.error() ? -1 : reply.result().value(QStringLiteral("ErrorCount")).toInt(-1);
    }

    // Gives one string per row with its columns joined by a slash, such as "SOL/3/S", so a whole
    // result can be compared at once. A null column is empty text. It also serves to run an
    // UPDATE, which has no rows to return.
    QStringList filas(const QString &sql, std::initializer_list<QVariant> valores = {})
    {
        QStringList salida;
        QSqlQuery q = sqlExec(server->storage().empresa(QStringLiteral("DEMO")), sql, valores);
        while (q.next()) {
            QStringList celdas;
            for (int i = 0; i < q.record().count(); ++i) {
                celdas << q.value(i).toString();
            }
            salida << celdas.join(u'/');
        }
        return salida;
    }
};

// A new position, its fixed perceptions and tools, then both emptied and refilled in another
// order as the dialogs send them: each read gives back what was written, in its order. A row of
// another position, an unknown perception and a code with a blank are refused on their rows, and
// the deleted position takes its rows with it.
TEST_F(PuestosRegistrosTest, positionWithFixedPerceptionsAndToolsRoundTrip)
{
    auto admin = this->admin();
    ClientDataSet puestos;
    carga(puestos, llama(*admin, ServerModule::Catalogos, "GetPuestos", demoAdmin()));
    const int antes = puestos.recordCount();
    puestos.setUniqueKeyFields(QString());
    // Two new positions in one delta: "SOL" is good and "SOL X" must be refused for its blank.
    // That is the single error expected below.
    for (const char *codigo : {"SOL", "SOL X"}) {
        puestos.append();
        puestos.field(QStringLiteral("PU_CODIGO")).setAsString(QString::fromLatin1(codigo));
        puestos.field(QStringLiteral("PU_DESCRIP")).setAsString(QString::fromUtf8("Soldador de línea"));
        puestos.field(QStringLiteral("PU_ACTIVO")).setAsString(QStringLiteral("S"));
        puestos.field(QStringLiteral("PU_TIPO")).setAsInteger(0);
        puestos.field(QStringLiteral("PU_PLAZAS")).setAsInteger(3);
        puestos.field(QStringLiteral("PU_AUTOSAL")).setAsString(QStringLiteral("G"));
        puestos.field(QStringLiteral("PU_CHECA")).setAsString(QStringLiteral("S"));
        puestos.post();
    }
    QByteArray delta = puestos.delta();
    EXPECT_EQ(
        errores(llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 0)), 1);
    // The pattern would match both codes, so a single row proves that the one with the blank was
    // not stored.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT PU_CODIGO, PU_PLAZAS, PU_CHECA FROM PUESTO WHERE PU_CODIGO LIKE 'SOL%'")),
              QStringList{QStringLiteral("SOL/3/S")});

    // Replaces the whole detail of position SOL: the rows are read, deleted and written again in
    // the order given, with the deletions and the new rows in one delta. The request always names
    // SOL, while the rows carry the position passed in, so the two can be made to differ. Returns
    // the number of refused rows, or -1 if the call failed.
    const auto escribe = [&](const char *operacion, const char *leer, const char *campo,
                             const std::vector<const char *> &codigos, const char *puesto) {
        ClientDataSet d;
        carga(d, llama(*admin, ServerModule::Catalogos, leer, demoAdmin(), "SOL"));
        // Clears the data set's key, so that a code just deleted can be appended again and any
        // refusal comes from the server.
        d.setUniqueKeyFields(QString());
        while (!d.isEmpty()) {
            d.first();
            d.deleteRecord();
        }
        int folio = 0;
        for (const char *codigo : codigos) {
            d.append();
            d.field(QStringLiteral("PU_CODIGO")).setAsString(QString::fromLatin1(puesto));
            // The perceptions have a folio and are numbered 1, 2, 3 in the order given, which is
            // the order they are read back in. The tools have no such field and are skipped here.
            if (d.findField(QStringLiteral("PF_FOLIO")) != nullptr) {
                d.field(QStringLiteral("PF_FOLIO")).setAsInteger(++folio);
            }
            d.field(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(codigo));
            d.post();
        }
        const QByteArray cambios = d.delta();
        return errores(llama(*admin, ServerModule::Catalogos, operacion, demoAdmin(), "SOL", &cambios));
    };
    // A new read from the server, so the order seen is the stored one and not that of the data set
    // just written.
    const auto leidas = [&](const char *leer, const char *campo) {
        ClientDataSet d;
        carga(d, llama(*admin, ServerModule::Catalogos, leer, demoAdmin(), "SOL"));
        QStringList codigos;
        for (d.first(); !d.eof(); d.next()) {
            codigos << d.field(QString::fromLatin1(campo)).asString();
        }
        return codigos;
    };
    // The steps run on the same position and build on one another: each starts by deleting what
    // the step before left behind.
    const struct
    {
        const char *paso;
        const char *graba;
        const char *lee;
        const char *campo;
        std::vector<const char *> codigos;
        const char *puesto;
        // Refusals are counted by row, and the rest of the delta is kept. With ALIMEN and NOHAY
        // one row is refused and ALIMEN stays. With the row for OPE, the insert is refused but the
        // deletion of ALIMEN has taken effect, so nothing is left. SOPLETE is accepted although it
        // is outside the tool catalogue.
        int rechazos;
        // In order of reading: perceptions as they were written, tools by their code. That is why
        // SOPLETE and GUANTE come back as GUANTE and SOPLETE.
        QStringList quedan;
    } pasos[] = {
        {"percepciones nuevas",
         "GrabaPercepFijas",
         "GetPercepFijas",
         "PF_CODIGO",
         {"DESPEN", "AYUTRA", "ALIMEN"},
         "SOL",
         0,
         {"DESPEN", "AYUTRA", "ALIMEN"}},
        {"vaciadas y vueltas a llenar en otro orden",
         "GrabaPercepFijas",
         "GetPercepFijas",
         "PF_CODIGO",
         {"ALIMEN", "DESPEN"},
         "SOL",
         0,
         {"ALIMEN", "DESPEN"}},
        {"una percepción que no existe",
         "GrabaPercepFijas",
         "GetPercepFijas",
         "PF_CODIGO",
         {"ALIMEN", "NOHAY"},
         "SOL",
         1,
         {"ALIMEN"}},
        {"renglones de otro puesto",
         "GrabaPercepFijas",
         "GetPercepFijas",
         "PF_CODIGO",
         {"COMPEN"},
         "OPE",
         1,
         {}},
        {"herramientas, una fuera del catálogo",
         "GrabaHerramientas",
         "GetHerramientas",
         "TO_CODIGO",
         {"CASCO", "SOPLETE"},
         "SOL",
         0,
         {"CASCO", "SOPLETE"}},
        {"herramientas vaciadas y vueltas a llenar",
         "GrabaHerramientas",
         "GetHerramientas",
         "TO_CODIGO",
         {"SOPLETE", "GUANTE"},
         "SOL",
         0,
         {"GUANTE", "SOPLETE"}},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        EXPECT_EQ(escribe(p.graba, p.lee, p.campo, p.codigos, p.puesto), p.rechazos);
        EXPECT_EQ(leidas(p.lee, p.campo), p.quedan);
    }
    // The row that claimed OPE under a request for SOL was not added to OPE either, which keeps
    // its two perceptions.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PTOFIJAS WHERE PU_CODIGO = 'OPE'")),
              QStringList{QStringLiteral("2")});

    // A write for a position that does not exist is refused whole.
    const AppserverTestReply sinPuesto =
        llama(*admin, ServerModule::Catalogos, "GrabaHerramientas", demoAdmin(), "NOHAY", &delta);
    EXPECT_TRUE(sinPuesto.error());

    carga(puestos, llama(*admin, ServerModule::Catalogos, "GetPuestos", demoAdmin()));
    // Of the two positions sent at the start just one was added.
    EXPECT_EQ(puestos.recordCount(), antes + 1);
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("SOL"))));
    // Only the position is deleted in the delta; its perceptions and tools are not mentioned there
    // and must go with it on the server.
    puestos.deleteRecord();
    delta = puestos.delta();
    EXPECT_EQ(
        errores(llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 0)), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PTOFIJAS WHERE PU_CODIGO = 'SOL'")) +
                  filas(QStringLiteral("SELECT COUNT(*) FROM PTOTOOLS WHERE PU_CODIGO = 'SOL'")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

// Each handler of these catalogues checks its own right: the limited user reads the positions,
// the areas and the registrations (lookups of every screen) but not a position's detail rows, and
// writes none of them; given the right, the same call goes through.
TEST_F(PuestosRegistrosTest, eachHandlerChecksItsRight)
{
    // The changes are made on what the limited user may read without further rights, and they are
    // sent twice: once to be refused and once, with the right given, to be stored.
    auto usuario = this->usuario();
    ClientDataSet puestos;
    carga(puestos, llama(*usuario, ServerModule::Catalogos, "GetPuestos", demoUsuario()));
    ASSERT_TRUE(puestos.locate(QStringLiteral("PU_CODIGO"), OleVariant(QStringLiteral("OPE"))));
    puestos.edit();
    puestos.field(QStringLiteral("PU_PLAZAS")).setAsInteger(41);
    puestos.post();
    const QByteArray cambioPuesto = puestos.delta();
    ClientDataSet registros;
    carga(registros, llama(*usuario, ServerModule::Catalogos, "GetRPatron", demoUsuario()));
    registros.first();
    registros.edit();
    registros.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Registro de León"));
    registros.post();
    const QByteArray cambioRegistro = registros.delta();
    // An empty delta is sent as null: a write without changes, enough to see whether the right is
    // asked.
    const QByteArray nulo;
    ClientDataSet areas;
    // The areas come in another member of the reply, read by resultA, so carga does not serve
    // here.
    const AppserverTestReply leidas = llama(*usuario, ServerModule::Labor, "GetAreas", demoUsuario());
    ASSERT_FALSE(leidas.error()) << leidas.body.constData();
    areas.setData(jsonToOleVariant(leidas.resultA()).toByteArray());
    EXPECT_EQ(areas.recordCount(), 6);

    const QString demo = QStringLiteral("DEMO");
    // Each case is a call with the entry and the bit that must open it: consulting for the reads,
    // modifying for the writes. Catalogue 0 is that of the positions and 20 that of the
    // registrations.
    const struct
    {
        const char *operacion;
        const char *puesto;
        const QByteArray *delta;
        int catalogo;
        int derecho;
        int bits;
    } casos[] = {
        {"GetPercepFijas", "OPE", nullptr, -1, kDerechoPuestos, DerechoConsulta},
        {"GetHerramientas", "OPE", nullptr, -1, kDerechoPuestos, DerechoConsulta},
        {"GrabaPercepFijas", "OPE", &nulo, -1, kDerechoPuestos, DerechoModifica},
        {"GrabaHerramientas", "OPE", &nulo, -1, kDerechoPuestos, DerechoModifica},
        {"GrabaCatalogo", nullptr, &cambioPuesto, 0, kDerechoPuestos, DerechoModifica},
        {"GrabaCatalogo", nullptr, &cambioRegistro, 20, kDerechoRegistros, DerechoModifica},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.operacion) + " " + std::to_string(c.catalogo));
        const AppserverTestReply negada = llama(*usuario, ServerModule::Catalogos, c.operacion, demoUsuario(),
                                                c.puesto, c.delta, c.catalogo);
        EXPECT_TRUE(negada.error());
        EXPECT_TRUE(negada.message().contains(QStringLiteral("derecho"))) << negada.message().toStdString();
        // The bit is given between two identical calls, so it is the sole difference between the
        // refusal and the success.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, c.bits);
        const AppserverTestReply permitida = llama(*usuario, ServerModule::Catalogos, c.operacion,
                                                   demoUsuario(), c.puesto, c.delta, c.catalogo);
        EXPECT_FALSE(permitida.error()) << permitida.body.constData();
        // Taken back before the next case. Several cases share the positions' entry, and
        // GetHerramientas, for one, would not be refused if it kept the bit given for
        // GetPercepFijas.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, demo, c.derecho, 0);
    }
    // The permitted write was really stored: 41 is the number of places set at the start of the
    // test.
    EXPECT_EQ(filas(QStringLiteral("SELECT PU_PLAZAS FROM PUESTO WHERE PU_CODIGO = 'OPE'")),
              QStringList{QStringLiteral("41")});
}

// A registration travels with its premium history: the read nests each registration's premiums
// by date, a save adds, changes and deletes premium rows with their registration, a registration
// without a legal entity (or with one the company lacks) is refused with its premiums, a
// registration still named elsewhere is not deleted, and a deleted registration takes its premiums
// with it.
TEST_F(PuestosRegistrosTest, registrationWithItsPremiums)
{
    auto admin = this->admin();
    ClientDataSet registros;
    carga(registros, llama(*admin, ServerModule::Catalogos, "GetRPatron", demoAdmin()));
    ASSERT_EQ(registros.recordCount(), 2);
    ClientDataSet primas;
    primas.setDataSetField(&registros.field(QStringLiteral("qryDetail")));
    registros.first();
    EXPECT_EQ(registros.field(QStringLiteral("RS_CODIGO")).asString(), QStringLiteral("BAJIO"));
    ASSERT_EQ(primas.recordCount(), 5);
    // The premiums are nested in order of date, so the last row is the newest. Its value serves as
    // the previous premium of the rows added later.
    primas.last();
    const double ultima = primas.field(QStringLiteral("RT_PRIMA")).asFloat();

    // Adds a premium dated 1 March of the given year to the registration that is current, taking
    // its code from there. The registration must therefore be in place, or be in the middle of its
    // own insert with its code already set.
    const auto prima = [&](int y, double valor) {
        primas.append();
        primas.field(QStringLiteral("TB_CODIGO"))
            .setAsString(registros.field(QStringLiteral("TB_CODIGO")).asString());
        primas.field(QStringLiteral("RT_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(y, 3, 1)));
        primas.field(QStringLiteral("RT_PRIMA")).setAsFloat(valor);
        primas.field(QStringLiteral("RT_PTANT")).setAsFloat(ultima);
        primas.post();
    };
    // Read before any row is added, since afterwards the last row could be the new one.
    const QDate ultimaFecha = [&] {
        primas.last();
        return primas.field(QStringLiteral("RT_FECHA")).asDateTime().toQDate();
    }();
    // One year after the newest date, so the query for later dates below must find this row alone.
    // The value has five decimals, and all of them must come back.
    prima(ultimaFecha.year() + 1, 2.27515);
    primas.first();
    // Deletes the oldest premium in the same write: 5 rows plus the new one less this one leaves
    // the 5 counted below.
    primas.deleteRecord();
    // The premiums are part of the registration's record, so it is posted before the delta is
    // taken.
    registros.post();
    QByteArray delta = registros.delta();
    EXPECT_EQ(
        errores(llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 20)),
        0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), MAX(RT_PRIMA) FROM PRIESGO WHERE TB_CODIGO = '1' AND "
                                   "RT_FECHA > ?"),
                    {ultimaFecha}),
              QStringList{QStringLiteral("1/2.27515")});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '1'")),
              QStringList{QStringLiteral("5")});

    const struct
    {
        // The legal entity given to the new registration: an empty one and one that does not exist
        // have messages of their own, and these are compared whole.
        const char *razon;
        const char *mensaje;
    } rechazos[] = {
        {"", "La razón social no puede quedar vacía"},
        {"NOHAY", "La razón social NOHAY no existe"},
    };
    for (const auto &r : rechazos) {
        SCOPED_TRACE(r.razon);
        carga(registros, llama(*admin, ServerModule::Catalogos, "GetRPatron", demoAdmin()));
        // Bound again after each load, because the nested field belongs to the data just replaced.
        primas.setDataSetField(&registros.field(QStringLiteral("qryDetail")));
        registros.append();
        registros.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("3"));
        registros.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Registro Querétaro"));
        registros.field(QStringLiteral("RS_CODIGO")).setAsString(QString::fromLatin1(r.razon));
        for (const char *campo : {"TB_MODULO", "TB_CLASE"}) {
            registros.field(QString::fromLatin1(campo)).setAsInteger(1);
        }
        for (const char *campo : {"TB_PLANPER", "TB_PLANPRE", "TB_STYPS"}) {
            registros.field(QString::fromLatin1(campo)).setAsString(QStringLiteral("N"));
        }
        registros.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        // Added while the registration is still being inserted; the post that follows closes the
        // two together and they travel as one new record.
        prima(2026, 0.54355);
        registros.post();
        delta = registros.delta();
        const AppserverTestReply reply =
            llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 20);
        EXPECT_EQ(errores(reply), 1);
        const PacketContent refused = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_EQ(refused.messages[0], QString::fromUtf8(r.mensaje));
        // The premium itself was good, but it must not be stored without its registration.
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '3'")),
                  QStringList{QStringLiteral("0")});
    }

    // A registration that a position still names is not deleted, and keeps its premiums; one
    // that nobody names goes with its premiums.
    filas(QStringLiteral("UPDATE PUESTO SET PU_PATRON = '1' WHERE PU_CODIGO = 'OPE'"));
    carga(registros, llama(*admin, ServerModule::Catalogos, "GetRPatron", demoAdmin()));
    primas.setDataSetField(&registros.field(QStringLiteral("qryDetail")));
    // The first registration is the one with code 1, which position OPE was just made to name.
    registros.first();
    registros.deleteRecord();
    delta = registros.delta();
    const AppserverTestReply enUso =
        llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 20);
    EXPECT_EQ(errores(enUso), 1);
    const PacketContent refused =
        DataPacket::decode(jsonToOleVariant(enUso.result().value(QStringLiteral("Result"))).toByteArray());
    ASSERT_EQ(refused.messages.size(), 1u);
    // The refusal is the database's own text about the reference, so just a fragment of it is
    // compared.
    EXPECT_TRUE(refused.messages[0].contains(QStringLiteral("REFERENCE constraint")));
    // All five premiums are still there: refusing the registration also kept its history from
    // being deleted.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '1'")),
              QStringList{QStringLiteral("5")});

    carga(registros, llama(*admin, ServerModule::Catalogos, "GetRPatron", demoAdmin()));
    primas.setDataSetField(&registros.field(QStringLiteral("qryDetail")));
    registros.append();
    registros.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("4"));
    registros.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8("Registro Querétaro"));
    registros.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral("BAJIO"));
    for (const char *campo : {"TB_MODULO", "TB_CLASE"}) {
        registros.field(QString::fromLatin1(campo)).setAsInteger(1);
    }
    for (const char *campo : {"TB_PLANPER", "TB_PLANPRE", "TB_STYPS"}) {
        registros.field(QString::fromLatin1(campo)).setAsString(QStringLiteral("N"));
    }
    registros.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
    prima(2026, 0.54355);
    registros.post();
    delta = registros.delta();
    EXPECT_EQ(
        errores(llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 20)),
        0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '4'")),
              QStringList{QStringLiteral("1")});
    // Loaded again so that the new registration counts as stored data, and the delta holds its
    // deletion and nothing else.
    carga(registros, llama(*admin, ServerModule::Catalogos, "GetRPatron", demoAdmin()));
    ASSERT_TRUE(registros.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("4")));
    registros.deleteRecord();
    delta = registros.delta();
    EXPECT_EQ(
        errores(llama(*admin, ServerModule::Catalogos, "GrabaCatalogo", demoAdmin(), nullptr, &delta, 20)),
        0);
    // The test deleted just the registration; its premium went with it on the server.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '4'")),
              QStringList{QStringLiteral("0")});
}

} // namespace cardo
