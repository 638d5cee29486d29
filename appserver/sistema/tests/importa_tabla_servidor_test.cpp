/*
 * Runs table imports against a live test server over HTTP and then reads the target table straight
 * from storage, so the checks rest on what was stored and not on the reply alone. A session has to
 * open a company and the target database has to be created and registered before an import can
 * succeed, which is what preparaBase does. Rows go to SEL_IMP, while the process record and log of
 * a run go to the DEMO company, so tests look in both places. Cases in one test share that state
 * and build on the rows and records left by the steps before them.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/bases_datos_handlers.h"
#include "appserver/sistema/bases_servidor.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

namespace cardo {

// The table imports through HTTP: a registered selection database SEL_IMP (entry "SELIMP") whose
// applicants' table is filled from an XML table's rows or from the checked lines of a CSV file.
class ImportaTablaServidorTest : public AppserverModuleTest
{
protected:
    // One applicant to pack. A status left as nullopt is not the same as 0: paquete then leaves
    // the field unset, and the first test expects the table to hold 0 for it.
    struct Fila
    {
        int folio;
        QString apellido;
        std::optional<int> status = std::nullopt;
    };

    // The caller's callback adds the members, because each operation takes a different set. The
    // module defaults to Sistema; bitacora is the one caller that passes another.
    static AppserverTestReply post(AppserverModuleClient &client, const char *operation,
                                   const std::function<void(RestRequest &)> &llena,
                                   ServerModule modulo = ServerModule::Sistema)
    {
        RestRequest request;
        llena(request);
        return client.post(modulo, operation, request);
    }

    // The import descriptor of the entry, as the client builds it for the session's user and group.
    static OleVariant descriptor(const QString &codigo = QStringLiteral("SELIMP"), int usuario = 1,
                                 int grupo = 1)
    {
        // The values are read by position: the location, two blank strings, the user number, the
        // entry's code and the group. The refusal test varies just the last three, so changing the
        // order here would make its cases test something else.
        return varArrayOf({OleVariant(QStringLiteral("LOCAL.SEL_IMP")), OleVariant(QString()),
                           OleVariant(QString()), OleVariant(usuario), OleVariant(codigo),
                           OleVariant(grupo)});
    }

    // An administrator in the demo company with the database made and registered.
    std::unique_ptr<AppserverModuleClient> preparaBase()
    {
        // The session from admin() is user 1 of group 1, the pair that descriptor() uses by
        // default; the two have to match or the import is refused.
        auto c = admin();
        eligeDemo(*c, demoAdmin());
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addString(QStringLiteral("Codigo"), QStringLiteral("SELIMP"));
        p.addString(QStringLiteral("Descripcion"), QStringLiteral("Selección importada"));
        p.addBoolean(QStringLiteral("NuevaBD"), true);
        p.addString(QStringLiteral("NombreBDSQL"), QStringLiteral("SEL_IMP"));
        p.addString(QStringLiteral("BaseDatos"), QStringLiteral("SEL_IMP"));
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Clave"), QString());
        // One parameter set serves all three calls, and their order counts: the database must
        // exist before its structure can be made in it.
        for (const char *op : {"CrearBDEmpleados", "CrearEstructuraBD", "GrabaDB_INFO"}) {
            const AppserverTestReply r = post(*c, op, [&](RestRequest &q) {
                oleVariantToJson(q.addMember(QLatin1String("Parametros")), p.varValues(), true);
            });
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
            // be used in a function that returns one. After a failure here the caller still gets a
            // session, and its later checks fail too.
            EXPECT_FALSE(r.error()) << op << r.body.constData();
        }
        return c;
    }

    // Posting the company record is what opens the company on the session; the reply is checked
    // for an error and dropped. An import from a session that skipped this step is answered with
    // "no hay una empresa abierta".
    static void eligeDemo(AppserverModuleClient &c, const OleVariant &empresa)
    {
        RestRequest version;
        oleVariantToJson(version.addMember(QLatin1String("Empresa")), empresa, true);
        EXPECT_FALSE(c.post(ServerModule::Login, "CheckVersionDatos", version).error());
    }

    // Packs the rows into the binary form that the import takes as table data. Values are set by
    // field position, so the order of the definitions and the indexes in the loop must change
    // together.
    static QByteArray paquete(const std::vector<Fila> &filas, bool conStatus = true)
    {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("SO_FOLIO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("SO_APE_PAT"), FieldType::String, 30});
        if (conStatus) {
            ds.addFieldDef({QStringLiteral("SO_STATUS"), FieldType::SmallInt});
        }
        // The field definitions have to be complete by now, since the data set takes its row
        // layout from them.
        ds.createDataSet();
        for (const Fila &f : filas) {
            ds.append();
            ds.fieldAt(0).setAsInteger(f.folio);
            ds.fieldAt(1).setAsString(f.apellido);
            // An absent status is skipped instead of written as 0, so the packet carries a null
            // and the server's handling of it gets exercised.
            if (conStatus && f.status) {
                ds.fieldAt(2).setAsInteger(*f.status);
            }
            ds.post();
        }
        // Merging the change log turns the appended rows into plain records before the packet is
        // taken.
        ds.mergeChangeLog();
        return ds.data();
    }

    // The import descriptor travels in the "Empresa" member, where other calls put a company
    // record. The destination and the table can be replaced so that refusals can be tested with
    // otherwise valid parameters.
    static AppserverTestReply importaXml(AppserverModuleClient &c, const QByteArray &datos, bool encimar,
                                         const OleVariant &destino = descriptor(),
                                         const QString &tabla = QStringLiteral("SOLICITA"))
    {
        VelaParams p;
        p.addString(QStringLiteral("Tabla"), tabla);
        p.addString(QStringLiteral("Archivo"), QStringLiteral("solicita.xml"));
        p.addBoolean(QStringLiteral("Encimar"), encimar);
        // The mode goes out twice, as the flag and as wording; both come from the one argument, so
        // they cannot disagree.
        p.addString(QStringLiteral("Modo"),
                    encimar ? QStringLiteral("Encimar registros existentes y agregar lo nuevo")
                            : QString::fromUtf8("Únicamente agregar lo nuevo"));
        p.addString(QStringLiteral("BaseDatosUbicacion"), QStringLiteral("LOCAL.SEL_IMP"));
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Password"), QString());
        p.addVariant(QStringLiteral("DatosTabla"), OleVariant::fromByteArray(datos));
        return post(c, "ImportarTablas", [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("Empresa")), destino, true);
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
        });
    }

    // Both CSV calls use these parameters, so the parse and the import agree on the columns and
    // the date format. "Campos" gives the columns in the order of the values in a line, and it
    // leaves out SO_STATUS, which is why imported rows show status 0.
    static VelaParams parametrosCsv()
    {
        VelaParams p;
        p.addString(QStringLiteral("Archivo"), QStringLiteral("solicita.csv"));
        p.addString(QStringLiteral("Tabla"), QStringLiteral("SOLICITA"));
        p.addInteger(QStringLiteral("FormatoImpFecha"), 1);
        p.addString(QStringLiteral("BaseDatosUbicacion"), QStringLiteral("LOCAL.SEL_IMP"));
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Password"), QString());
        p.addString(QStringLiteral("Campos"), QStringLiteral("SO_FOLIO,SO_APE_PAT,SO_FEC_INI"));
        return p;
    }

    // The server's parse of the lines, then the import of the rows it answered.
    static AppserverTestReply importaCsv(AppserverModuleClient &c, const QStringList &lineas)
    {
        const VelaParams p = parametrosCsv();
        // First call: the server turns the raw text lines into rows. Nothing is expected in the
        // table until the second call.
        const AppserverTestReply analisis = post(c, "ImportarTablaCSVGetASCII", [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("Empresa")), descriptor(), true);
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
            oleVariantToJson(r.addMember(QLatin1String("ListaASCII")),
                             OleVariant::fromByteArray(appserverTestLineas(lineas)), true);
            r.addInteger(QLatin1String("ErrorCount"), 0);
        });
        EXPECT_FALSE(analisis.error()) << analisis.body.constData();
        // The parsed rows are decoded and sent back unchanged as "Lista", so the import works on
        // the server's own reading of the lines and not on rows made up by the test.
        const OleVariant renglones = jsonToOleVariant(analisis.result().value(QStringLiteral("Result")));
        return post(c, "ImportarTablaCSVLista", [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("Empresa")), descriptor(), true);
            oleVariantToJson(r.addMember(QLatin1String("Lista")), renglones, true);
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), p.varValues(), true);
        });
    }

    // "folio|apellido|status|fecha" of every applicant, by folio.
    QStringList solicitantes()
    {
        // Reads through the storage layer on its own connection, so a reply that wrongly claims
        // success or failure cannot hide what the table holds.
        BasesServidor bases(server->storage());
        const auto conexion = bases.abre(QStringLiteral("SEL_IMP"));
        // The date is cast to text and a null becomes an empty string, which leaves a trailing bar
        // as in "1|Pérez|1|". The status has no such treatment: a null would print as nothing, so
        // a "0" in the expected rows means that a zero was stored.
        QSqlQuery q =
            sqlExec(conexion->db(),
                    QStringLiteral("SELECT SO_FOLIO, SO_APE_PAT, SO_STATUS, "
                                   "COALESCE(CAST(SO_FEC_INI AS TEXT), '') FROM SOLICITA ORDER BY 1"));
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1|%2|%3|%4")
                             .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()));
        }
        return filas;
    }

    // Counts the runs recorded in DEMO for one process number: 188 for the XML import and 190 for
    // the CSV import. Tests use it to show that a refused run leaves no record.
    int procesosDemo(int proceso)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_PROCESO = ?"), {proceso})
            .toInt();
    }

    // The text of the log of the run that a process reply names, read back with the descriptor.
    static QString bitacora(AppserverModuleClient &c, const AppserverTestReply &reply)
    {
        // A failed reply has no run to look up, so its message is returned instead. The caller's
        // search for a log text then fails and prints the server's reason.
        if (reply.error()) {
            return reply.message();
        }
        const OleVariant resultado = jsonToOleVariant(reply.result());
        // The reply is an array whose first element is the folio of the run. Indexing from
        // lowBound avoids assuming that it starts at 0.
        const int folio = resultado.at(resultado.lowBound()).toInt();
        const AppserverTestReply log = post(
            c, "GetProcessLog",
            [&](RestRequest &r) {
                oleVariantToJson(r.addMember(QLatin1String("Empresa")), descriptor(), true);
                r.addInteger(QLatin1String("Folio"), folio);
            },
            ServerModule::Consultas);
        EXPECT_FALSE(log.error()) << log.body.constData();
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(log.result()).toByteArray());
        QStringList textos;
        for (ds.first(); !ds.eof(); ds.next()) {
            textos.append(ds.field(QStringLiteral("BI_TEXTO")).asString());
        }
        // The lines are joined into one text so that a caller can search the whole log without
        // knowing which entry holds the phrase.
        return textos.join(u'\n');
    }
};

// Both modes of the XML import on a table that holds two applicants: adding only the new rows
// leaves the existing ones as they were; overwriting replaces them; a second import of the same
// rows adds nothing. The run is logged in the session's company and read back with the descriptor.
// The import on each back end.
class ImportaTablaBackendTest : public ImportaTablaServidorTest,
                                public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    // Feeds the test parameter to the fixture's back end hook, so each TEST_P on this class runs
    // once per value from appserverBackends(). TEST_F cases on the parent class do not pass
    // through here.
    AppserverBackend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, ImportaTablaBackendTest, appserverBackends(), appserverBackendName);

TEST_P(ImportaTablaBackendTest, importsATablesRowsInEachModeAndASecondImportAddsNothing)
{
    auto c = preparaBase();
    const AppserverTestReply primera =
        importaXml(*c, paquete({{1, QStringLiteral("Pérez"), 1}, {2, QStringLiteral("López")}}), false);
    // Fatal, because the counts in all the later steps depend on exactly these two rows being
    // there.
    ASSERT_FALSE(primera.error()) << primera.body.constData();
    ASSERT_EQ(solicitantes(), (QStringList{QStringLiteral("1|Pérez|1|"), QStringLiteral("2|López|0|")}));

    // Folio 2 collides with a stored row and folio 3 is new, so this one packet tells the modes
    // apart: adding only gives 1 added and 1 skipped, and folio 2 keeps its old surname and
    // status.
    const QByteArray nuevos = paquete({{2, QStringLiteral("Luna"), 3}, {3, QStringLiteral("Soto"), 2}});
    const AppserverTestReply soloNuevos = importaXml(*c, nuevos, false);
    EXPECT_EQ(solicitantes(), (QStringList{QStringLiteral("1|Pérez|1|"), QStringLiteral("2|López|0|"),
                                           QStringLiteral("3|Soto|2|")}));
    const QString log = bitacora(*c, soloNuevos);
    EXPECT_TRUE(
        log.contains(QStringLiteral("Tabla SOLICITA de la base de datos SELIMP: 1 registros agregados, 0 "
                                    "reemplazados")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8("1 registros ya existían y no se importaron")))
        << log.toStdString();
    // The run counts the rows of the file it went through (its log's "Empleados").
    const OleVariant hechos = jsonToOleVariant(soloNuevos.result());
    // The element three places after the folio is the number of rows gone through. It is 2, one
    // added plus one skipped, and must equal the PC_MAXIMO stored with the run.
    EXPECT_EQ(hechos.at(hechos.lowBound() + 3).toInt(), 2);
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT PC_MAXIMO FROM PROCESO WHERE PC_FOLIO = ?"),
                        {hechos.at(hechos.lowBound()).toInt()})
                  .toInt(),
              2);

    // Folio 3 was added by the previous step, so both rows of the packet now exist and the log
    // must say 0 added and 2 replaced. Folio 1 is not in the packet and has to survive:
    // overwriting does not clear the table first.
    const AppserverTestReply encimar = importaXml(*c, nuevos, true);
    EXPECT_TRUE(bitacora(*c, encimar).contains(QStringLiteral("0 registros agregados, 2 reemplazados")));
    const QStringList encimados{QStringLiteral("1|Pérez|1|"), QStringLiteral("2|Luna|3|"),
                                QStringLiteral("3|Soto|2|")};
    EXPECT_EQ(solicitantes(), encimados);
    // Again: the same rows, nothing new, nothing doubled.
    EXPECT_FALSE(importaXml(*c, nuevos, false).error());
    EXPECT_FALSE(importaXml(*c, nuevos, true).error());
    EXPECT_EQ(solicitantes(), encimados);
    // Five imports ran: the first, the add-only one, the overwrite and the two repeats. A run that
    // adds nothing still leaves its record.
    EXPECT_EQ(procesosDemo(188), 5);
}

// Files that do not fit the table are refused whole: nothing is written and the run leaves no
// record.
TEST_P(ImportaTablaBackendTest, aFileThatDoesNotFitTheTableWritesNothing)
{
    auto c = preparaBase();
    // One stored row gives the refusals something they could damage; its content is kept in
    // "antes" and compared after each case.
    ASSERT_FALSE(importaXml(*c, paquete({{1, QStringLiteral("Pérez"), 1}}), false).error());
    const QStringList antes = solicitantes();

    // The key column is present and valid, so the unknown CB_CODIGO is the one reason left for a
    // refusal.
    ClientDataSet ajeno;
    ajeno.addFieldDef({QStringLiteral("SO_FOLIO"), FieldType::Integer});
    ajeno.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    ajeno.createDataSet();
    ajeno.append();
    ajeno.fieldAt(0).setAsInteger(7);
    ajeno.fieldAt(1).setAsInteger(7);
    ajeno.post();
    // Holds a surname and no SO_FOLIO, so its row has no key to be matched by.
    ClientDataSet sinLlave;
    sinLlave.addFieldDef({QStringLiteral("SO_APE_PAT"), FieldType::String, 30});
    sinLlave.createDataSet();
    sinLlave.append();
    sinLlave.fieldAt(0).setAsString(QStringLiteral("Nadie"));
    sinLlave.post();
    // The second row's name is longer than its column, after a good first row.
    ClientDataSet nulo;
    nulo.addFieldDef({QStringLiteral("SO_FOLIO"), FieldType::Integer});
    // Declared 60 wide, although the table's limit is 30, so that the packet can carry the 31
    // characters of the second row and the server is the one to refuse them.
    nulo.addFieldDef({QStringLiteral("SO_APE_PAT"), FieldType::String, 60});
    nulo.createDataSet();
    for (const int folio : {8, 9}) {
        nulo.append();
        nulo.fieldAt(0).setAsInteger(folio);
        nulo.fieldAt(1).setAsString(folio == 8 ? QStringLiteral("Bueno") : QString(31, u'x'));
        nulo.post();
    }
    // "mensaje" is the start of the expected error and not its full text, so details that the
    // server appends do not break a case.
    const struct
    {
        const char *caso;
        QByteArray datos;
        QString tabla;
        QString mensaje;
    } casos[] = {
        {"a column the table lacks", ajeno.data(), QStringLiteral("SOLICITA"),
         QStringLiteral("El campo CB_CODIGO no existe en la tabla SOLICITA")},
        {"no key column", sinLlave.data(), QStringLiteral("SOLICITA"),
         QString::fromUtf8("Los campos llave: SO_FOLIO deben incluirse en la importación")},
        {"a row the table refuses", nulo.data(), QStringLiteral("SOLICITA"),
         QString::fromUtf8("Renglón 2, campo SO_APE_PAT: el valor excede 30 caracteres")},
        {"not a packet", QByteArray("<xml/>"), QStringLiteral("SOLICITA"),
         QStringLiteral("Los datos a importar no son un paquete de datos")},
        {"an unknown table", paquete({{5, QStringLiteral("Ruiz"), 0}}),
         QStringLiteral("SOLICITA; DROP TABLE SOLICITA"),
         QStringLiteral("La tabla SOLICITA; DROP TABLE SOLICITA no existe en la base de datos")},
    };
    // The table is compared after each case and not once at the end, so a failure points at the
    // case that wrote something. In the last case the reply must quote the whole text as one
    // unknown table name, and SOLICITA must still be there to be read.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const AppserverTestReply reply = importaXml(*c, caso.datos, true, descriptor(), caso.tabla);
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().startsWith(caso.mensaje)) << reply.message().toStdString();
        EXPECT_EQ(solicitantes(), antes);
    }
    // A reference that the database refuses, after a good row: the whole file is taken back.
    ClientDataSet requisiciones;
    requisiciones.addFieldDef({QStringLiteral("RQ_FOLIO"), FieldType::Integer});
    requisiciones.addFieldDef({QStringLiteral("AR_CODIGO"), FieldType::String, 6});
    requisiciones.createDataSet();
    // Both rows have known columns and a key; only the area of the second does not exist. The
    // first row is therefore fit to be written, and the count of 0 below shows that it did not
    // stay.
    for (const auto &[folio, area] : {std::pair{1, "GRAL"}, std::pair{2, "NOHAY"}}) {
        requisiciones.append();
        requisiciones.fieldAt(0).setAsInteger(folio);
        requisiciones.fieldAt(1).setAsString(QString::fromLatin1(area));
        requisiciones.post();
    }
    const AppserverTestReply referencia =
        importaXml(*c, requisiciones.data(), false, descriptor(), QStringLiteral("REQUIERE"));
    EXPECT_TRUE(referencia.message().startsWith(QString::fromUtf8("No se importó ningún registro")))
        << referencia.body.constData();
    BasesServidor bases(server->storage());
    EXPECT_EQ(sqlScalar(bases.abre(QStringLiteral("SEL_IMP"))->db(),
                        QStringLiteral("SELECT COUNT(*) FROM REQUIERE"))
                  .toInt(),
              0);
    // The one record belongs to the good import at the start; the six refused ones added none.
    EXPECT_EQ(procesosDemo(188), 1);
}

// The import descriptor names the target database, not the company: the call runs in the
// session's company, and a descriptor of another user or group, without the entry's code, or of
// an entry that is not on this server is refused; so is a session without the import's right.
TEST_F(ImportaTablaServidorTest, theDescriptorNeverChangesTheCompanyAndIsCheckedAgainstTheSession)
{
    auto c = preparaBase();
    const QByteArray datos = paquete({{4, QStringLiteral("Vega"), 1}});
    // Each case alters a single position of a descriptor that would otherwise be accepted, so the
    // error can be traced to that position.
    const struct
    {
        const char *caso;
        OleVariant destino;
        QString mensaje;
    } casos[] = {
        {"another user", descriptor(QStringLiteral("SELIMP"), 2, 1),
         QStringLiteral("no corresponde al usuario")},
        {"another group", descriptor(QStringLiteral("SELIMP"), 1, 2),
         QStringLiteral("no corresponde al usuario")},
        {"no code", descriptor(QString()), QString::fromUtf8("no es válida")},
        {"an entry that is not there", descriptor(QStringLiteral("NOHAY")),
         QStringLiteral("no está registrada")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const AppserverTestReply reply = importaXml(*c, datos, false, caso.destino);
        EXPECT_TRUE(reply.error());
        EXPECT_TRUE(reply.message().contains(caso.mensaje)) << reply.message().toStdString();
    }
    // Confirms that no refusal wrote a row, which also gives the rights checks below an empty
    // table to start from.
    EXPECT_EQ(solicitantes(), QStringList());

    // A session with no company chosen has nowhere to log the run.
    auto sinEmpresa = admin();
    // The descriptor is the valid one for this user and group, so the missing company alone
    // explains the refusal.
    EXPECT_EQ(importaXml(*sinEmpresa, datos, false).message(), QStringLiteral("no hay una empresa abierta"));

    // The limited user in the demo company: each import needs the catalogue's right with its own
    // bit (64 the XML, 128 the CSV); the other bit does not do, and a refusal records nothing.
    const OleVariant suyo = descriptor(QStringLiteral("SELIMP"), 2, 2);
    // Sends a ready-made packet as the list and skips the parse call, so the result depends on the
    // rights check of the import operation itself.
    const auto csv = [&](AppserverModuleClient &cliente) {
        return post(cliente, "ImportarTablaCSVLista", [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String("Empresa")), suyo, true);
            oleVariantToJson(r.addMember(QLatin1String("Lista")), OleVariant::fromByteArray(datos), true);
            oleVariantToJson(r.addMember(QLatin1String("Parametros")), parametrosCsv().varValues(), true);
        });
    };
    // "bit" is the right that the import needs and "otro" is the one that belongs to the other
    // import, used to show that they are not interchangeable.
    const struct
    {
        const char *caso;
        int proceso;
        int bit;
        int otro;
        std::function<AppserverTestReply(AppserverModuleClient &)> importa;
    } derechos[] = {
        {"XML", 188, BasesDatosHandlers::kBitImportarXML, BasesDatosHandlers::kBitImportarCSV,
         [&](AppserverModuleClient &cliente) { return importaXml(cliente, datos, false, suyo); }},
        {"CSV", 190, BasesDatosHandlers::kBitImportarCSV, BasesDatosHandlers::kBitImportarXML, csv},
    };
    for (const auto &d : derechos) {
        SCOPED_TRACE(d.caso);
        // The refusals have to come before the granted run, because they expect a count of 0 for a
        // process that the granted run then raises to 1.
        for (const int bits : {0, d.otro}) {
            // The assignment replaces the earlier bits. The CSV round relies on this: the XML
            // round has already assigned 128 and then 64, yet with 0 the CSV import must be
            // refused.
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), BasesDatosHandlers::kDerechoBasesDatos,
                                           bits);
            // Each change of rights gets a new session that opens the company again, so the result
            // does not depend on how a session already open would see the change.
            auto sinDerecho = this->usuario();
            eligeDemo(*sinDerecho, demoUsuario());
            EXPECT_TRUE(d.importa(*sinDerecho).message().startsWith(QStringLiteral("No tiene derecho")));
            EXPECT_EQ(procesosDemo(d.proceso), 0);
        }
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), BasesDatosHandlers::kDerechoBasesDatos,
                                       d.bit);
        auto conDerecho = this->usuario();
        eligeDemo(*conDerecho, demoUsuario());
        const AppserverTestReply servido = d.importa(*conDerecho);
        EXPECT_FALSE(servido.error()) << servido.body.constData();
        EXPECT_EQ(procesosDemo(d.proceso), 1);
    }
    // Both granted imports carried the same folio 4. The XML run added it and the CSV run found it
    // there, so one row remains.
    EXPECT_EQ(solicitantes(), QStringList{QStringLiteral("4|Vega|1|")});
}

// The CSV import writes the rows that the parse found good, skips the lines with errors, and a
// second import of the same file adds nothing.
TEST_P(ImportaTablaBackendTest, importsTheGoodLinesOfACsvFileOnce)
{
    auto c = preparaBase();
    // The second line has "x" where the integer folio goes and is the one to be skipped. The third
    // has a comma inside quotes, which must stay within the surname, and an empty date.
    const QStringList lineas{QStringLiteral("1,Pérez,31/01/2025"), QStringLiteral("x,Ruiz,01/02/2025"),
                             QStringLiteral("2,\"López, Ana\",")};
    const AppserverTestReply primera = importaCsv(*c, lineas);
    // The day comes first in the input, so 31/01/2025 is stored as 2025-01-31. The empty date is
    // accepted and shows as nothing after the last bar.
    const QStringList esperados{QStringLiteral("1|Pérez|0|2025-01-31"), QStringLiteral("2|López, Ana|0|")};
    EXPECT_EQ(solicitantes(), esperados);
    EXPECT_TRUE(bitacora(*c, primera).contains(QStringLiteral("2 registros agregados")));
    const AppserverTestReply segunda = importaCsv(*c, lineas);
    // The count of 2 covers the good lines alone; the line with the bad folio is not among the
    // rows reported as existing.
    EXPECT_TRUE(
        bitacora(*c, segunda).contains(QString::fromUtf8("2 registros ya existían y no se importaron")));
    EXPECT_EQ(solicitantes(), esperados);
}

} // namespace cardo
