/*
 * Drives the report module's HTTP operations against the DEMO company and checks both the replies
 * and the rows left in its tables. The helpers build a request, post it through the
 * administrator's or an ordinary user's client and turn the packets of the reply into data sets;
 * the tests edit those data sets and send their change logs back. Setup and checks go straight to
 * the company's database, so a reply that reports success or refusal can be held against what is
 * really stored. The tests of refusals depend on an order: arrange the rows, take the fingerprint
 * of the tables, make the call, compare the fingerprint again.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

namespace cardo {

// The report definitions through HTTP: the catalogue under the classifications' rights, a
// definition read and saved, and the calls a client could forge.
class ReportesDDTest : public AppserverModuleTest
{
protected:
    using Miembros = std::function<void(RestRequest &)>;

    // The callback adds the members that belong to one operation, after Empresa, which they all
    // share. It runs before the post and before this function returns, so callers may capture
    // local data sets by reference.
    static AppserverTestReply llama(AppserverModuleClient &client, const char *operation,
                                    const OleVariant &empresa, const Miembros &miembros)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        miembros(request);
        return client.post(ServerModule::ReporteadorDD, operation, request);
    }

    // Serves the operations whose result is the packet itself, not an object with a Result member.
    // The names are joined in the order received, so one comparison covers content, order and
    // duplicates; an empty catalogue gives an empty string. The check for an error is not fatal:
    // it records the failure and goes on.
    static QString nombres(const AppserverTestReply &reply)
    {
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        ds.setData(jsonToOleVariant(reply.result()).toByteArray());
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next()) {
            valores.append(ds.field(QStringLiteral("RE_NOMBRE")).asString());
        }
        return valores.join(QLatin1Char(','));
    }

    // The flag is what the client asks for, not what it gets: the tests send true for the users'
    // group as well and expect the confidential reports to stay out.
    static AppserverTestReply todos(AppserverModuleClient &c, const OleVariant &empresa, const char *lista,
                                    bool confidencial)
    {
        return llama(c, "GetReportesTodos", empresa, [=](RestRequest &r) {
            r.addText(QLatin1String("sClasificaciones"), QString::fromLatin1(lista));
            r.addBoolean(QLatin1String("lVerConfidencial"), confidencial);
        });
    }

    // The header and the items of a report (none for a number that is not readable).
    static void edita(AppserverModuleClient &c, const OleVariant &empresa, int reporte,
                      ClientDataSet &encabezado, ClientDataSet &campos)
    {
        // CampoRep goes out as null and comes back filled, so the result is an object with two
        // packets: Result for the header and CampoRep for the items.
        const AppserverTestReply reply = llama(c, "GetEditReportes", empresa, [=](RestRequest &r) {
            r.addInteger(QLatin1String("iReporte"), reporte);
            oleVariantToJson(r.addMember(QLatin1String("CampoRep")), OleVariant::null(), true);
        });
        // A fatal assertion needs a function that returns void, which is why the data sets are
        // passed in to be filled. It leaves this function alone, not the test, so a caller that
        // depends on the header checks recordCount itself.
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        encabezado.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        campos.setData(jsonToOleVariant(reply.result().value(QStringLiteral("CampoRep"))).toByteArray());
    }

    // Sends change logs, not whole data sets: a value reaches the server if it was posted in the
    // data set after loading. The operation can be changed so that the same edit goes through the
    // journals' save too.
    static AppserverTestReply graba(AppserverModuleClient &c, const OleVariant &empresa,
                                    ClientDataSet &encabezado, ClientDataSet &campos, int reporte,
                                    const char *operacion = "GrabaReporte")
    {
        // Compares the text, since == on two char pointers would compare addresses. The journal
        // operation calls its packets Delta and CampoRep; the other one calls them oDelta and
        // oCampoRep.
        const bool poliza = QLatin1String(operacion) == QLatin1String("GrabaPoliza");
        return llama(c, operacion, empresa, [&](RestRequest &r) {
            oleVariantToJson(r.addMember(QLatin1String(poliza ? "Delta" : "oDelta")),
                             OleVariant::fromByteArray(encabezado.delta()), true);
            // Items without changes travel as null, not as a delta with nothing in it.
            oleVariantToJson(r.addMember(QLatin1String(poliza ? "CampoRep" : "oCampoRep")),
                             campos.changeCount() > 0 ? OleVariant::fromByteArray(campos.delta())
                                                      : OleVariant::null(),
                             true);
            // ErrorCount and iReporte go in with the request and are read back from the result:
            // the count of refused rows and the number the report was filed under.
            r.addInteger(QLatin1String("ErrorCount"), 0);
            r.addInteger(QLatin1String("iReporte"), reporte);
        });
    }

    // Every item of the report: kind, position and formula.
    QString itemsGuardados(int reporte)
    {
        // Sorted by kind and position so that the text can be compared whole. Two columns of kind
        // 0 read "0.0 COLABORA.CB_CODIGO|0.1 COLABORA.CB_NOMBRES"; a report without items gives an
        // empty string.
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CR_TIPO, CR_POSICIO, CR_FORMULA FROM CAMPOREP WHERE "
                                             "RE_CODIGO = ? ORDER BY CR_TIPO, CR_POSICIO"),
                              {reporte});
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1.%2 %3")
                             .arg(q.value(0).toInt())
                             .arg(q.value(1).toInt())
                             .arg(q.value(2).toString()));
        }
        return filas.join(QLatin1Char('|'));
    }

    // A fingerprint of the stored reports: six columns of every header, the items of report 5 in
    // full and the number of items in the whole table. Equal texts before and after a call mean
    // that none of these changed. The fixed order by number keeps two readings of the same rows
    // equal.
    QString huella()
    {
        QStringList partes;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT RE_CODIGO, RE_NOMBRE, RE_CLASIFI, RE_TITULO, "
                                           "US_CODIGO, RE_CANDADO FROM REPORTE ORDER BY RE_CODIGO"));
        while (q.next()) {
            QStringList fila;
            // The bound is the number of columns in the SELECT above; a column added there needs
            // it raised, or it stays out of the fingerprint.
            for (int i = 0; i < 6; ++i) {
                fila.append(q.value(i).toString());
            }
            partes.append(fila.join(QLatin1Char(';')));
        }
        // Releases the result set before the next queries run on the company's database.
        q.finish();
        partes.append(itemsGuardados(5));
        partes.append(
            QString::number(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM CAMPOREP")).toInt()));
        return partes.join(QLatin1Char('\n'));
    }

    // Goes past the modules and their rights, so a test can arrange rows no client could write and
    // read what was really stored. The returned object is a handle: its copies share one
    // connection.
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
};

// The sections build on one another: the favourite added for report 5 has to exist before the
// lists are read, and the subscriptions are inserted last, once the favourites are gone.
TEST_F(ReportesDDTest, theCatalogueHoldsTheClassificationsTheGroupMayConsult)
{
    // The this-> is required: within its own initialiser, the plain name would already mean the
    // variable being declared.
    auto admin = this->admin();
    auto usuario = this->usuario();
    // Group 2 consults the employees' (4) and the payroll's (2) classifications, not 1 or 3.
    const QString publicos = QString::fromUtf8(
        "1.2 Timbrado de nómina,1.2 Timbrado detalle concepto,1.2 Timbrado incapacidades,"
        "1.2 Timbrado subcontratos,1.2 Timbrado tiempo extra,Constancia de antigüedad,Constancia de "
        "empleo,Empleados activos,Gafete de identificación,"
        "Listado de nómina,Plantilla por departamento,Póliza de nómina,Recibo de nómina (carta),"
        "Recibo de nómina (media),Resumen de percepciones");
    // Four classifications are asked for and two are answered. Their reports come merged and
    // sorted by name, not grouped by classification.
    EXPECT_EQ(nombres(todos(*usuario, demoUsuario(), "1,2,3,4", true)), publicos)
        << "the confidential ones only with right 268";
    // Classifications the group may not consult are left out silently: asking for just those gives
    // an empty catalogue, not an error, and so does an empty list.
    EXPECT_EQ(nombres(todos(*usuario, demoUsuario(), "1,3", true)), QString());
    EXPECT_EQ(nombres(todos(*usuario, demoUsuario(), "", true)), QString());
    // The administrator's list for classification 2 has one name that the user's lacks, "Nómina
    // con salarios", which shows that the confidential reports do exist and were held back above.
    EXPECT_EQ(
        nombres(todos(*admin, demoAdmin(), "2", true)),
        QString::fromUtf8("1.2 Timbrado de nómina,1.2 Timbrado detalle concepto,1.2 Timbrado incapacidades,"
                          "1.2 Timbrado subcontratos,1.2 Timbrado tiempo extra,Listado de nómina,Nómina con "
                          "salarios,Póliza de nómina,Recibo de nómina (carta),"
                          "Recibo de nómina (media),Resumen de percepciones"));
    // Unlike a classification without rights, a list with more than numbers in it fails the whole
    // call.
    EXPECT_TRUE(todos(*usuario, demoUsuario(), "2; DROP TABLE REPORTE", true).error());

    // Favourites: the user's own, listed under the virtual classification; adding twice keeps one.
    const auto favorito = [&](const char *op, int reporte) {
        return llama(*usuario, op, demoUsuario(),
                     [=](RestRequest &r) { r.addInteger(QLatin1String("iReporte"), reporte); });
    };
    // The reply is 1 both times, so it does not tell a new favourite from an existing one; the row
    // count of R_FAVORITO further down shows that the second call added nothing.
    EXPECT_EQ(favorito("AgregaFavoritos", 5).result().value(QStringLiteral("Result")).toInt(), 1);
    EXPECT_EQ(favorito("AgregaFavoritos", 5).result().value(QStringLiteral("Result")).toInt(), 1);
    EXPECT_EQ(favorito("AgregaFavoritos", 7).result().value(QStringLiteral("Result")).toInt(), 0)
        << "a confidential report the user cannot see";
    // The client chooses the numbers of the two virtual classifications and sends them with the
    // request. When the active classification equals one of them, the reply lists favourites or
    // subscriptions; with any other number, such as 4, it lists that stored classification.
    const auto reportes = [&](int activa) {
        return llama(*usuario, "GetReportes", demoUsuario(), [=](RestRequest &r) {
            r.addInteger(QLatin1String("iClasifActivo"), activa);
            r.addInteger(QLatin1String("iFavoritos"), 2147483647);
            r.addInteger(QLatin1String("iSuscripciones"), 2147483646);
            r.addText(QLatin1String("sClasificaciones"), QString());
            r.addBoolean(QLatin1String("lverConfidencial"), false);
        });
    };
    EXPECT_EQ(nombres(reportes(2147483647)), QStringLiteral("Empleados activos"));
    EXPECT_EQ(nombres(reportes(1)), QString());
    ClientDataSet empleados;
    empleados.setData(jsonToOleVariant(reportes(4).result()).toByteArray());
    ASSERT_TRUE(empleados.locate(QStringLiteral("RE_CODIGO"), 5));
    // Report 5 is the favourite and carries 2, the number the subscriptions below use for this
    // user; report 1 is not one and carries 0.
    EXPECT_EQ(empleados.field(QStringLiteral("US_FAVORITO")).asInteger(), 2);
    EXPECT_EQ(empleados.field(QStringLiteral("RE_TABLA")).asString(), QStringLiteral("COLABORA"));
    ASSERT_TRUE(empleados.locate(QStringLiteral("RE_CODIGO"), 1));
    EXPECT_EQ(empleados.field(QStringLiteral("US_FAVORITO")).asInteger(), 0);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM R_FAVORITO")).toInt(), 1);
    ASSERT_FALSE(favorito("BorraFavoritos", 5).error());
    EXPECT_EQ(nombres(reportes(2147483647)), QString());

    // Subscriptions: the reports the user is subscribed to, of those the user may see; another
    // user's subscription is not the user's.
    for (const auto &[usuarioSuscrito, reporte] : {std::pair{2, 5}, std::pair{2, 7}, std::pair{1, 1}}) {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO SUSCRIP (US_CODIGO, RE_CODIGO, SU_FRECUEN, SU_ENVIAR, SU_VACIO) "
                               "VALUES (?, ?, 0, 0, 0)"),
                {usuarioSuscrito, reporte});
    }
    // One of the three rows survives: report 5 is the user's and visible, report 7 is the user's
    // but confidential, and the subscription to report 1 belongs to user 1.
    EXPECT_EQ(nombres(reportes(2147483646)), QStringLiteral("Empleados activos"));
}

// A report's template is a plain file name of the templates folder: a folder, "..", a drive or a
// share is refused on save and nothing changes; a quick print keeps its printer's port there.
TEST_F(ReportesDDTest, aTemplateIsAPlainFileNameOfTheTemplatesFolder)
{
    auto admin = this->admin();
    // Loads the report anew for each name, so that a refused one leaves no pending change behind
    // for the next attempt.
    const auto grabaPlantilla = [&](int reporte, const QString &plantilla) {
        ClientDataSet encabezado;
        ClientDataSet campos;
        edita(*admin, demoAdmin(), reporte, encabezado, campos);
        EXPECT_EQ(encabezado.recordCount(), 1);
        // edit and post put the new name into the change log, which is what graba sends.
        encabezado.edit();
        encabezado.field(QStringLiteral("RE_REPORTE")).setAsString(plantilla);
        encabezado.post();
        campos.emptyDataSet();
        return graba(*admin, demoAdmin(), encabezado, campos, reporte);
    };
    // Taken once, before the loop: every refusal is measured against the same starting state, so a
    // change slipped in by one name would also show in those after it.
    const QString guardado = huella();
    // An absolute path, a climb, the bare parent, a subfolder, a share and a drive with and
    // without a slash. "C:FORMA.QR2" has no separator at all, so looking for slashes alone would
    // not stop it.
    for (const char *mala : {"/etc/shadow", "../../../../etc/passwd", "..", "plantillas/FORMA.QR2",
                             "\\\\servidor\\compartida\\FORMA.QR2", "C:\\FORMAS\\FORMA.QR2", "C:FORMA.QR2"}) {
        SCOPED_TRACE(mala);
        const AppserverTestReply reply = grabaPlantilla(1, QString::fromLatin1(mala));
        EXPECT_TRUE(reply.error()) << reply.body.constData();
        // The text of the message matters: it proves that the name was refused for its folder and
        // not for some other reason.
        EXPECT_TRUE(reply.message().contains(QStringLiteral("carpeta de plantillas")))
            << reply.message().toStdString();
        EXPECT_EQ(huella(), guardado);
    }
    // The counterpart of the loop: the same report with a plain name is saved, so the refusals
    // come from the name and not from the report or the user.
    EXPECT_FALSE(grabaPlantilla(1, QStringLiteral("CONSTANCIA.QR2")).error());
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT RE_REPORTE FROM REPORTE WHERE RE_CODIGO = 1")).toString(),
        QStringLiteral("CONSTANCIA.QR2"));
    // This begins like the share refused for report 1 and is accepted for report 21, so the rule
    // depends on the kind of report as well as on the text.
    const AppserverTestReply puerto = grabaPlantilla(21, QStringLiteral("\\\\servidor\\impresora"));
    EXPECT_FALSE(puerto.error()) << "a quick print's port: " << puerto.body.constData();
}

// Follows one report from creation through a second save and a refused rename to its deletion.
// Each step uses the number and the data sets left by the one before, so the steps cannot be
// reordered.
TEST_F(ReportesDDTest, aSaveNumbersTheReportAndReplacesItsItems)
{
    auto admin = this->admin();
    ClientDataSet encabezado;
    ClientDataSet campos;
    edita(*admin, demoAdmin(), 5, encabezado, campos);
    ASSERT_EQ(encabezado.recordCount(), 1);
    EXPECT_EQ(encabezado.field(QStringLiteral("RE_TABLA")).asString(), QStringLiteral("COLABORA"));
    EXPECT_EQ(campos.recordCount(), 7);

    // A new report whose items claim report 5 (as an imported file's do): filed under its new number.
    edita(*admin, demoAdmin(), 0, encabezado, campos);
    // Asking for report 0 is the way to get an empty data set with the right columns, ready for
    // the append below.
    ASSERT_EQ(encabezado.recordCount(), 0) << "no report 0, but the columns";
    encabezado.append();
    encabezado.field(QStringLiteral("RE_CODIGO")).setAsInteger(0);
    encabezado.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Altas del mes"));
    encabezado.field(QStringLiteral("RE_TIPO")).setAsInteger(0);
    encabezado.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(10);
    encabezado.field(QStringLiteral("RE_CLASIFI")).setAsInteger(4);
    // A false author on purpose: after the save the stored value has to be 1.
    encabezado.field(QStringLiteral("US_CODIGO")).setAsInteger(99);
    encabezado.post();
    for (const auto &[posicion, formula] :
         {std::pair{0, "COLABORA.CB_CODIGO"}, std::pair{1, "COLABORA.CB_NOMBRES"}}) {
        campos.append();
        campos.field(QStringLiteral("RE_CODIGO")).setAsInteger(5);
        campos.field(QStringLiteral("CR_TIPO")).setAsInteger(0);
        campos.field(QStringLiteral("CR_POSICIO")).setAsInteger(posicion);
        campos.field(QStringLiteral("CR_SUBPOS")).setAsInteger(-1);
        campos.field(QStringLiteral("CR_FORMULA")).setAsString(QString::fromLatin1(formula));
        campos.post();
    }
    // Report 5's items and the expected number are both read before the save; read afterwards, MAX
    // + 1 would already count the new report and be one too high.
    const QString antes = itemsGuardados(5);
    // The number after the demo's last report.
    const int numero = sqlScalar(demo(), QStringLiteral("SELECT MAX(RE_CODIGO) FROM REPORTE")).toInt() + 1;
    const AppserverTestReply nuevo = graba(*admin, demoAdmin(), encabezado, campos, 0);
    ASSERT_FALSE(nuevo.error()) << nuevo.body.constData();
    // The default of -1 makes a missing ErrorCount fail here; without it, a missing member would
    // read as 0 and pass for success.
    EXPECT_EQ(nuevo.result().value(QStringLiteral("ErrorCount")).toInt(-1), 0);
    EXPECT_EQ(nuevo.result().value(QStringLiteral("iReporte")).toInt(), numero);
    EXPECT_EQ(itemsGuardados(numero), QStringLiteral("0.0 COLABORA.CB_CODIGO|0.1 COLABORA.CB_NOMBRES"));
    // The items sent claimed report 5, so unchanged items there show that the save filed them by
    // the new number and not by the one they carried.
    EXPECT_EQ(itemsGuardados(5), antes);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT US_CODIGO FROM REPORTE WHERE RE_CODIGO = ?"), {numero})
                  .toInt(),
              1)
        << "the session's user, whatever the client wrote";
    // Brings the server's answer into the local data set, so that the appended row, which still
    // held 0, takes its definitive number.
    ASSERT_TRUE(
        encabezado.reconcile(jsonToOleVariant(nuevo.result().value(QStringLiteral("Result"))).toByteArray()));
    EXPECT_EQ(encabezado.field(QStringLiteral("RE_CODIGO")).asInteger(), numero) << "the number comes back";

    // The editors' second save: the items emptied and rebuilt replace the stored ones.
    edita(*admin, demoAdmin(), numero, encabezado, campos);
    // Emptying and then merging makes the empty set the starting point, so the change log holds
    // just the item appended next. The save still has to remove the two stored items, which this
    // log does not mention.
    campos.emptyDataSet();
    campos.mergeChangeLog();
    campos.append();
    campos.field(QStringLiteral("RE_CODIGO")).setAsInteger(numero);
    campos.field(QStringLiteral("CR_TIPO")).setAsInteger(2);
    campos.field(QStringLiteral("CR_POSICIO")).setAsInteger(0);
    campos.field(QStringLiteral("CR_SUBPOS")).setAsInteger(-1);
    campos.field(QStringLiteral("CR_FORMULA")).setAsString(QStringLiteral("COLABORA.CB_APE_PAT"));
    campos.post();
    // The header was reloaded and not edited, so this save changes items alone. Of the earlier 0.0
    // and 0.1 nothing may remain.
    const AppserverTestReply otra = graba(*admin, demoAdmin(), encabezado, campos, numero);
    ASSERT_FALSE(otra.error()) << otra.body.constData();
    EXPECT_EQ(itemsGuardados(numero), QStringLiteral("2.0 COLABORA.CB_APE_PAT"));

    // A name that another report holds: the row refused as a unique-index error, nothing written.
    encabezado.edit();
    // In lower case on purpose: the stored name is "Empleados activos", so the clash has to be
    // found whatever the case of the letters.
    encabezado.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("empleados activos"));
    encabezado.post();
    const QString guardado = huella();
    const AppserverTestReply repetido = graba(*admin, demoAdmin(), encabezado, campos, numero);
    // A refused row is not a failed call: error() stays false, ErrorCount says 1 and Result
    // carries a packet with the reason. Code that looks at error() alone would take this for a
    // save.
    ASSERT_FALSE(repetido.error()) << repetido.body.constData();
    EXPECT_EQ(repetido.result().value(QStringLiteral("ErrorCount")).toInt(), 1);
    const PacketContent rechazo =
        DataPacket::decode(jsonToOleVariant(repetido.result().value(QStringLiteral("Result"))).toByteArray());
    // Fatal, because the next line reads messages[0], which does not exist in an empty list.
    ASSERT_EQ(rechazo.messages.size(), 1u);
    EXPECT_TRUE(rechazo.messages[0].contains(QStringLiteral("unique index")))
        << rechazo.messages[0].toStdString();
    EXPECT_EQ(huella(), guardado);

    // Deleted with its items.
    ASSERT_FALSE(llama(*admin, "BorraReporte", demoAdmin(), [numero](RestRequest &r) {
                     r.addInteger(QLatin1String("iReporte"), numero);
                 }).error());
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM REPORTE WHERE RE_CODIGO = ?"), {numero})
                  .toInt(),
              0);
    EXPECT_EQ(itemsGuardados(numero), QString());
}

// The demo's groups hold the rights their names say: the users' group ("consult and print")
// consults and prints every right it holds, entity and classification, and so adds, changes and
// deletes no report; a call that tries is refused and changes nothing.
TEST_F(ReportesDDTest, theDemosConsultAndPrintGroupAddsChangesAndDeletesNoReport)
{
    const QString empresa = QStringLiteral("DEMO");
    const int consultaImpresion = DerechoConsulta | DerechoImprime;
    // Each row pairs a query with the ceiling for its values: classifications may be consulted and
    // printed, entities consulted and no more.
    const struct
    {
        const char *caso;
        QString sql;
        int bits; // the most that any row may hold
    } tablas[] = {
        {"classifications", QStringLiteral("SELECT RA_DERECHO FROM R_ACC_CLAS WHERE GR_CODIGO = 2"),
         consultaImpresion},
        {"entities", QStringLiteral("SELECT RE_DERECHO FROM R_ACC_ENT WHERE GR_CODIGO = 2"), DerechoConsulta},
    };
    for (const auto &t : tablas) {
        SCOPED_TRACE(t.caso);
        QSqlQuery q = sqlExec(demo(), t.sql);
        int filas = 0;
        for (; q.next(); ++filas) {
            // Clears the permitted bits; whatever is left is a right the group should not hold.
            // The failure prints the whole value, not just the excess.
            EXPECT_EQ(q.value(0).toInt() & ~t.bits, 0) << q.value(0).toInt();
        }
        // Without this, a query that returned no rows would pass, since the loop above would have
        // checked nothing.
        EXPECT_GT(filas, 0);
    }
    // The same ceiling applied to the rights as the server resolves them, keyed by right number,
    // and not to the rows of the two tables.
    const QHash<int, int> derechos = server->rights().derechos(DemoCompany::kGrupoUsuarios, empresa);
    for (auto it = derechos.begin(); it != derechos.end(); ++it) {
        EXPECT_EQ(it.value() & ~consultaImpresion, 0) << "right " << it.key();
    }

    auto usuario = this->usuario();
    const QString guardado = huella();
    ClientDataSet encabezado;
    ClientDataSet campos;
    // The administrator reads and the user saves, so a refusal below belongs to the save and not
    // to a failed read. The temporary client lives until the end of the statement, long enough for
    // the call.
    edita(*this->admin(), demoAdmin(), 1, encabezado, campos);
    ASSERT_EQ(encabezado.recordCount(), 1);
    encabezado.edit();
    encabezado.field(QStringLiteral("RE_TITULO")).setAsString(QStringLiteral("Cambiado"));
    encabezado.post();
    ClientDataSet nuevo;
    ClientDataSet nuevosCampos;
    edita(*this->admin(), demoAdmin(), 0, nuevo, nuevosCampos);
    nuevo.append();
    nuevo.field(QStringLiteral("RE_CODIGO")).setAsInteger(0);
    nuevo.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Nuevo"));
    nuevo.field(QStringLiteral("RE_TIPO")).setAsInteger(0);
    nuevo.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(10);
    nuevo.field(QStringLiteral("RE_CLASIFI")).setAsInteger(4);
    nuevo.post();
    const struct
    {
        const char *caso;
        // Kept as functions so that each call is made inside the loop, under its own trace and
        // between two comparisons, and not while the table is being built.
        std::function<AppserverTestReply()> llamada;
    } llamadas[] = {
        {"deleting report 1",
         [&] {
             return llama(*usuario, "BorraReporte", demoUsuario(),
                          [](RestRequest &r) { r.addInteger(QLatin1String("iReporte"), 1); });
         }},
        {"changing report 1", [&] { return graba(*usuario, demoUsuario(), encabezado, campos, 1); }},
        {"adding a report", [&] { return graba(*usuario, demoUsuario(), nuevo, nuevosCampos, 0); }},
    };
    for (const auto &c : llamadas) {
        SCOPED_TRACE(c.caso);
        const AppserverTestReply reply = c.llamada();
        // Either form of refusal counts: the whole call failing, or a reply without error that
        // reports refused rows. The fingerprint after it then shows that nothing was stored.
        EXPECT_TRUE(reply.error() || reply.result().value(QStringLiteral("ErrorCount")).toInt() > 0)
            << reply.body.constData();
        EXPECT_EQ(huella(), guardado);
    }
}

// Calls that the client's screens never make: each is refused and changes nothing.
TEST_F(ReportesDDTest, forgedCallsChangeNothing)
{
    auto usuario = this->usuario();
    // A group that may change the employees' reports (the demo's users' group only consults).
    sqlExec(demo(),
            QStringLiteral("UPDATE R_ACC_CLAS SET RA_DERECHO = 31 WHERE GR_CODIGO = 2 AND RC_CODIGO = 4"));
    // Report 5 locked by its author, user 1.
    sqlExec(demo(), QStringLiteral("UPDATE REPORTE SET RE_CANDADO = 1 WHERE RE_CODIGO = 5"));
    // Taken after the two updates, which are part of the starting state; taken before them, every
    // comparison would fail on the lock.
    const QString guardado = huella();
    // Prepares the change as the administrator and sends it as the user, so that even a report the
    // user cannot open, such as 7, reaches the save. A negative clasifi leaves the classification
    // alone; 1 moves the report to classification 1.
    const auto cambiaTitulo = [&](int reporte, const char *operacion, int clasifi) {
        ClientDataSet encabezado;
        ClientDataSet campos;
        edita(*this->admin(), demoAdmin(), reporte, encabezado, campos);
        EXPECT_EQ(encabezado.recordCount(), 1);
        encabezado.edit();
        encabezado.field(QStringLiteral("RE_TITULO")).setAsString(QStringLiteral("Cambiado"));
        if (clasifi >= 0) {
            encabezado.field(QStringLiteral("RE_CLASIFI")).setAsInteger(clasifi);
        }
        encabezado.post();
        campos.emptyDataSet();
        return graba(*usuario, demoUsuario(), encabezado, campos, reporte, operacion);
    };
    // Each case is meant to meet a different barrier: the right over the present classification,
    // the right over the destination, the lock, visibility and the right to delete. Report 5
    // belongs to classification 4, where the group now holds the right to change, so the lock is
    // what stops it.
    const struct
    {
        const char *caso;
        std::function<AppserverTestReply()> llamada;
        // A fragment of the expected message, so that a call refused for some other reason than
        // the case's own still fails the test.
        const char *mensaje;
    } cases[] = {
        {"a report of a classification the group only consults",
         [&] { return cambiaTitulo(8, "GrabaReporte", -1); }, "modificar reportes de la clasificación #2"},
        {"a journal of that classification", [&] { return cambiaTitulo(13, "GrabaPoliza", -1); },
         "modificar reportes de la clasificación #2"},
        {"moved to a classification without the right", [&] { return cambiaTitulo(3, "GrabaReporte", 1); },
         "clasificación #1"},
        {"another author's locked report", [&] { return cambiaTitulo(5, "GrabaReporte", -1); },
         "sólo lo puede"},
        {"a confidential report without right 268", [&] { return cambiaTitulo(7, "GrabaReporte", -1); },
         "no existe"},
        {"deleting the locked report",
         [&] {
             return llama(*usuario, "BorraReporte", demoUsuario(),
                          [](RestRequest &r) { r.addInteger(QLatin1String("iReporte"), 5); });
         },
         "sólo lo puede"},
        {"deleting a payroll report",
         [&] {
             return llama(*usuario, "BorraReporte", demoUsuario(),
                          [](RestRequest &r) { r.addInteger(QLatin1String("iReporte"), 9); });
         },
         "borrar reportes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        const AppserverTestReply reply = c.llamada();
        EXPECT_TRUE(reply.error()) << reply.body.constData();
        EXPECT_TRUE(reply.message().contains(QString::fromUtf8(c.mensaje))) << reply.message().toStdString();
        EXPECT_EQ(huella(), guardado);
    }
    // What the group may not read it does not get: a confidential header and its items.
    ClientDataSet encabezado;
    ClientDataSet items;
    edita(*usuario, demoUsuario(), 7, encabezado, items);
    // Zero rows and not an error: edita already requires a reply without one, so a hidden report
    // looks the same as a number that does not exist.
    EXPECT_EQ(encabezado.recordCount(), 0);
    EXPECT_EQ(items.recordCount(), 0);
    // The author may change a report of the classification it changes: user 2 saved report 3.
    ASSERT_FALSE(cambiaTitulo(3, "GrabaReporte", -1).error());
    // This save comes last because it does change the table, and the fingerprint would no longer
    // match. It also shows that the refusals above were not the work of a save that refuses this
    // user everything.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT RE_TITULO FROM REPORTE WHERE RE_CODIGO = 3")).toString(),
        QStringLiteral("Cambiado"));
}

} // namespace cardo
