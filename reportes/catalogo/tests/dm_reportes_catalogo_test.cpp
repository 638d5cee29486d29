/*
 * Drives the report data module through a logged-in session against a test server and checks three
 * sides of each step: the calls that reached the server, the rows stored in the DEMO database and
 * the messages shown. The login helper must run first, because it chooses the company and creates
 * the module; the fixture's context gives the module its clock, user, rights and subscriptions.
 * Tests add further callbacks to that context when a step needs them. Several checks write to the
 * database directly, and the module sees such changes only after it reads again.
 */
#include "reportes/catalogo/dm_reportes.h"

#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "reportes/campo_master.h"
#include "reportes/sql_agente_client.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "session/tests/sesion_e2e_support.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cardo {

// The subscriptions of the system module as the report module drives them: the calls in order and
// the report number of the rows held.
class SuscripcionesPrueba final : public SuscripcionesReportes
{
public:
    // Holds two rows for the report, so that a later renumbering has to reach more than the first
    // one.
    void getReporteSuscrip(int reporte) override
    {
        llamadas.append(QStringLiteral("lee %1").arg(reporte));
        filas = {reporte, reporte};
    }
    // Renumbers the rows held. With none held only the call is recorded.
    void asignaReporte(int reporte) override
    {
        llamadas.append(QStringLiteral("asigna %1").arg(reporte));
        for (int &f : filas) {
            f = reporte;
        }
    }
    // The last two arguments are not recorded, and the rows held do not change.
    bool agregaSuscripciones(int usuario, int reporte, int, bool) override
    {
        llamadas.append(QStringLiteral("agrega %1 %2").arg(usuario).arg(reporte));
        return true;
    }
    // Only records the call: the rows held stay as they are, unlike in vacia.
    void borraSuscripciones(int reporte) override
    {
        llamadas.append(QStringLiteral("borra %1").arg(reporte));
    }
    // Writes down the numbers the rows have at this moment, so the text itself shows whether the
    // renumbering came first. Two rows of report 12 give "graba 12,12", and no rows give "graba "
    // with its closing blank.
    void grabaSuscrip() override
    {
        QStringList numeros;
        for (const int f : filas) {
            numeros.append(QString::number(f));
        }
        llamadas.append(QStringLiteral("graba ") + numeros.join(QLatin1Char(',')));
    }
    void vacia() override
    {
        llamadas.append(QStringLiteral("vacia"));
        filas.clear();
    }

    // Tests clear this just before the step they check, so that calls from the preparation do not
    // mix in.
    QStringList llamadas;
    // One report number per subscription row. A test may set it directly, for example to 0, 0 for
    // a report that has no number yet.
    std::vector<int> filas;
};

// The report data module against the stand-in server: the catalogue, a definition read, saved,
// saved as another and deleted, favourites and the author lock.
class DmReportesCatalogoTest : public SesionEndToEndTest
{
protected:
    // A failed login ends this function before the module is made, and the messages shown so far
    // are printed with the failure.
    void entra(const QString &usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(usuario, clave, QStringLiteral("PC-REPORTES"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        dm = std::make_unique<DmReportes>(contexto());
    }

    // The callbacks ask the session each time they are called, so the module follows its current
    // company, user and group rather than a copy taken here.
    ContextoReportes contexto()
    {
        ContextoReportes c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.usuario = [this] { return sesion.usuario(); };
        c.grupo = [this] { return sesion.getGrupoActivo(); };
        // A fixed clock, so that stamped dates and the date in an exported file can be compared
        // exactly.
        c.ahora = [] { return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 30))); };
        // Gives a name that shows the number it was asked for: user 1 appears as "Usuario 1" in
        // US_DESCRIP.
        c.nombreUsuario = [](int usuario) { return QStringLiteral("Usuario %1").arg(usuario); };
        c.suscripciones = &suscripciones;
        return c;
    }

    // Joins one field over all visible rows and leaves the cursor at the end, so a test that needs
    // a certain row afterwards has to locate it. Empty values still get their comma: a path and
    // two empty rows end in ",,".
    static QString columna(ClientDataSet &ds, const char *campo)
    {
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next()) {
            valores.append(ds.field(QLatin1String(campo)).asString());
        }
        return valores.join(QLatin1Char(','));
    }

    // Reads the stored items past the module, so it shows what was really written. Each item is
    // "kind.place formula", joined with bars, so eight items give seven bars. The report number is
    // left out, which lets two reports be compared directly.
    QString guardados(int reporte)
    {
        QSqlQuery q = sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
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

    // For statements that give a single value, asked of the database itself and not of the module.
    QVariant escalar(const QString &sql)
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")), sql);
    }

    // Adds one posted item to the definition being edited. It does not set the report number,
    // since a new report has none until the server gives it.
    void agregaCampo(int tipo, int posicion, const char *formula)
    {
        VelaClientDataSet &campos = dm->cdsCampoRep();
        campos.append();
        campos.field(QStringLiteral("CR_TIPO")).setAsInteger(tipo);
        campos.field(QStringLiteral("CR_POSICIO")).setAsInteger(posicion);
        campos.field(QStringLiteral("CR_FORMULA")).setAsString(QString::fromLatin1(formula));
        campos.post();
    }

    // Declared before the module, which holds a pointer to it. Members are destroyed in reverse
    // order, so the module goes first.
    SuscripcionesPrueba suscripciones;
    // Null until entra has run.
    std::unique_ptr<DmReportes> dm;
};

// User 2 belongs to a group with fewer rights, so the list shows the server's own limits as well
// as the classifications sent to it.
TEST_F(DmReportesCatalogoTest, readsTheCatalogueOfThePermittedClassificationsAndKeepsTheAuthorLock)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // Code 3 has a blank name on purpose of the name checks below, where it must be shown by its
    // number.
    dm->setClasificaciones({{QStringLiteral("Empleados"), 4}, {QStringLiteral("Nómina"), 2}, {QString(), 3}});
    // Classification 1 is asked for but not granted to this user's group, so the request names
    // both and the rows come from 4 alone.
    dm->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 4}, {QStringLiteral("Sistema"), 1}});
    VelaClientDataSet &reportes = dm->cdsReportes();
    reportes.refrescar();
    // The codes travel as one text in the order of the permitted list, not sorted: 4 and then 1.
    EXPECT_EQ(forwarder->ultimo("GetReportesTodos").value(QStringLiteral("sClasificaciones")).toString(),
              QStringLiteral("4,1"));
    EXPECT_EQ(columna(reportes, "RE_NOMBRE"),
              QString::fromUtf8("Constancia de antigüedad,Constancia de empleo,Empleados activos,"
                                "Gafete de identificación,Plantilla por departamento"))
        << "group 2 may not consult classification 1; no confidential report without right 268";
    EXPECT_EQ(columna(reportes, "RE_CLASIFI_DESC"),
              QStringLiteral("Empleados,Empleados,Empleados,Empleados,Empleados"));
    // The cursor stands at the end after the two column reads. On the located row displayText
    // gives the label of the type, where the field itself holds a code.
    ASSERT_TRUE(reportes.locate(QStringLiteral("RE_CODIGO"), 5));
    EXPECT_EQ(reportes.field(QStringLiteral("RE_TIPO")).displayText(), QStringLiteral("Listado"));

    // The names of classifications, known, blank, virtual and unknown.
    const struct
    {
        // The two virtual codes are the highest values of a 32-bit int. A code in the list with a
        // blank name gives "Clasificación #3", and one outside the list says that it does not
        // exist.
        int codigo;
        const char *nombre;
    } nombres[] = {{4, "Empleados"},
                   {3, "Clasificación #3"},
                   {2147483647, "Mis Favoritos"},
                   {2147483646, "Mis Suscripciones"},
                   {99, "Clasificación #99 no Existe"}};
    for (const auto &n : nombres) {
        EXPECT_EQ(dm->obtieneClasificacion(n.codigo), QString::fromUtf8(n.nombre));
    }

    // The author lock: user 2 may open an unlocked report, a locked one of its own, and not another's.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("UPDATE REPORTE SET RE_CANDADO = 1 WHERE RE_CODIGO IN (3, 5)"));
    // The locks were set straight in the database, so the list held by the module does not know
    // them until it is read again.
    reportes.refrescar();
    const struct
    {
        // Report 1 is not locked, 3 is locked and belongs to this user, and 5 is locked and
        // belongs to another.
        int reporte;
        bool puede;
    } candados[] = {{1, true}, {3, true}, {5, false}};
    for (const auto &c : candados) {
        SCOPED_TRACE(c.reporte);
        // puedeAbrirCandado takes no argument and judges the current row, so the cursor must stand
        // on the report in question.
        ASSERT_TRUE(reportes.locate(QStringLiteral("RE_CODIGO"), c.reporte));
        EXPECT_EQ(dm->puedeAbrirCandado(), c.puede);
    }

    // No classification permitted: an empty list goes, and no report comes.
    dm->setClasificacionesPermitidas({});
    // An empty list of permissions must mean nothing and not everything. The request still goes
    // out, with an empty text.
    reportes.refrescar();
    EXPECT_EQ(forwarder->ultimo("GetReportesTodos").value(QStringLiteral("sClasificaciones")).toString(),
              QString());
    EXPECT_TRUE(reportes.isEmpty());
}

// Checks a new header twice: the values it starts with, and those that posting replaces or
// corrects.
TEST_F(DmReportesCatalogoTest, aNewHeaderTakesTheDefaults)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // Favourites and subscriptions are not real classifications, so a report created while one of
    // them is active gets 0 instead of the virtual code.
    for (const int activa : {4, DmReportes::kClasifiFavoritos, DmReportes::kClasifiSuscripciones}) {
        SCOPED_TRACE(activa);
        dm->setClasifActivo(activa);
        dm->nuevaDefinicion();
        VelaClientDataSet &h = dm->cdsEditReporte();
        EXPECT_EQ(h.field(QStringLiteral("RE_CLASIFI")).asInteger(), activa == 4 ? 4 : 0);
        const QString nombre = h.field(QStringLiteral("RE_NOMBRE")).asString();
        // The name ends in a number that changes from run to run, so only its form is checked: one
        // to four digits and nothing after them. The title is then compared with the actual name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Reporte Nuevo \\d{1,4}$")).match(nombre).hasMatch())
            << nombre.toStdString();
        EXPECT_EQ(h.field(QStringLiteral("RE_TITULO")).asString(), QString::fromUtf8("Título ") + nombre);
        // All values are compared as text, so numbers and strings fit in one table.
        const struct
        {
            const char *campo;
            const char *valor;
        } valores[] = {{"RE_CODIGO", "0"},   {"RE_TIPO", "0"},
                       {"RE_VERTICA", "N"},  {"RE_SOLOT", "N"},
                       {"RE_PFILE", "0"},    {"RE_REPORTE", "DEFAULT"},
                       {"RE_COPIAS", "1"},   {"RE_PRINTER", "IMPRESORA DEFAULT:"},
                       {"RE_GENERAL", ""},   {"RE_COLNUM", "0"},
                       {"RE_MAR_SUP", "0"},  {"RE_ANCHO", "66"},
                       {"RE_RENESPA", "66"}, {"RE_COLESPA", "0"},
                       {"RE_ALTO", "0"},     {"RE_HOJA", "0"},
                       {"RE_CANDADO", "0"},  {"RE_FONTSIZ", "0"}};
        for (const auto &v : valores) {
            EXPECT_EQ(h.field(QLatin1String(v.campo)).asString(), QString::fromLatin1(v.valor)) << v.campo;
        }
        // Posting stamps the moment and the user and keeps at least one copy.
        h.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(10);
        // A negative count of copies is raised to 1 on posting.
        h.field(QStringLiteral("RE_COPIAS")).setAsInteger(-3);
        h.post();
        EXPECT_EQ(h.field(QStringLiteral("RE_COPIAS")).asInteger(), 1);
        // The session's user, number 2, and not the 0 or blank of a new record.
        EXPECT_EQ(h.field(QStringLiteral("US_CODIGO")).asInteger(), 2);
        EXPECT_EQ(h.field(QStringLiteral("RE_FECHA")).asDateTime().toQDateTime(),
                  QDateTime(QDate(2026, 12, 19), QTime(10, 30)));
        // Drops the posted header, so that the next round starts without changes pending from this
        // one.
        h.cancelUpdates();
    }
}

// One report goes through its whole life here, and each step relies on the one before: the copy is
// made from the reloaded report, and the deletion takes both.
TEST_F(DmReportesCatalogoTest, savesReloadsSavesAsAndDeletesDefinitions)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    // Collects the messages instead of showing them. The last check of the test expects that there
    // were none.
    VcdsTestDialogs dialogos;
    dm->setClasifActivo(4);
    dm->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 4}});
    dm->nuevaDefinicion();
    VelaClientDataSet &h = dm->cdsEditReporte();
    h.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Altas del mes"));
    h.field(QStringLiteral("RE_ENTIDAD")).setAsInteger(10);
    h.post();
    agregaCampo(0, 0, "COLABORA.CB_CODIGO");
    agregaCampo(0, 1, "COLABORA.CB_FEC_ING");
    // Two subscriptions of a report without a number. Both must carry the server's number by the
    // time they are saved.
    suscripciones.filas = {0, 0};
    suscripciones.llamadas.clear();
    // The numbers the server gives: after the demo's last report.
    const int nuevo = escalar(QStringLiteral("SELECT MAX(RE_CODIGO) FROM REPORTE")).toInt() + 1;
    const int copia = nuevo + 1;

    // The first save: the server's number in the header and in the subscriptions before they go.
    ASSERT_TRUE(dm->enviaDefinicion()) << dialogos.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(h.field(QStringLiteral("RE_CODIGO")).asInteger(), nuevo);
    // The order is the point: renumbered first and saved second, since subscriptions saved the
    // other way round would be stored under report 0.
    EXPECT_EQ(suscripciones.llamadas, (QStringList{QStringLiteral("asigna %1").arg(nuevo),
                                                   QStringLiteral("graba %1,%1").arg(nuevo)}));
    EXPECT_EQ(guardados(nuevo), QStringLiteral("0.0 COLABORA.CB_CODIGO|0.1 COLABORA.CB_FEC_ING"));
    // Still true after a successful save, although nothing is pending. Reading a definition sets
    // it back to false, as checked below.
    EXPECT_TRUE(dm->huboCambios());

    // Reloaded from the server.
    dm->leeDefinicion(nuevo);
    // The reference taken before the save still serves, because reading a definition refills the
    // same data set.
    EXPECT_EQ(h.field(QStringLiteral("RE_NOMBRE")).asString(), QStringLiteral("Altas del mes"));
    EXPECT_EQ(h.field(QStringLiteral("US_DESCRIP")).asString(), QStringLiteral("Usuario 1"));
    // Not set by the test: it comes with the definition when it is read, for the table number 10.
    EXPECT_EQ(h.field(QStringLiteral("RE_TABLA")).asString(), QStringLiteral("COLABORA"));
    EXPECT_EQ(columna(dm->cdsCampoRep(), "CR_FORMULA"),
              QStringLiteral("COLABORA.CB_CODIGO,COLABORA.CB_FEC_ING"));
    EXPECT_FALSE(dm->huboCambios());

    // Saved as another report: a new number, the same items, the original untouched, and none of
    // the original's subscriptions sent with the copy.
    suscripciones.llamadas.clear();
    // The name is longer than the field's 30 characters and is cut to fit, ending in "con un n".
    ASSERT_TRUE(dm->guardaComo(QStringLiteral("Altas del mes (copia) con un nombre largo")));
    EXPECT_EQ(h.field(QStringLiteral("RE_CODIGO")).asInteger(), copia);
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT RE_NOMBRE FROM REPORTE WHERE RE_CODIGO = %1").arg(copia)).toString(),
        QStringLiteral("Altas del mes (copia) con un n"));
    EXPECT_EQ(guardados(copia), guardados(nuevo));
    // The rows held are emptied before the copy gets its number, so the save that follows sends
    // none. Without that step the copy would take over the original's subscriptions.
    EXPECT_EQ(suscripciones.llamadas,
              (QStringList{QStringLiteral("vacia"), QStringLiteral("asigna %1").arg(copia),
                           QStringLiteral("graba ")}));

    // Several reports deleted, one call each in list order; the lookup is read again afterwards.
    dm->cdsReportes().refrescar();
    // Opened first, since the check that the deletion closes it would prove nothing on a lookup
    // that was never open.
    dm->cdsLookupReportes().conectar();
    ASSERT_TRUE(dm->cdsLookupReportes().isActive());
    dm->borraReportes({copia, nuevo, 3});
    // Three reports make three calls, and report 3 is one that came with the demo data.
    EXPECT_EQ(forwarder->cuenta("BorraReporte"), 3);
    EXPECT_FALSE(dm->cdsLookupReportes().isActive());
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM REPORTE WHERE RE_CODIGO IN (3, %1, %2)")
                          .arg(nuevo)
                          .arg(copia))
                  .toInt(),
              0);
    EXPECT_EQ(
        escalar(
            QStringLiteral("SELECT COUNT(*) FROM CAMPOREP WHERE RE_CODIGO IN (%1, %2)").arg(nuevo).arg(copia))
            .toInt(),
        0);
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(QLatin1Char('\n')).toStdString();
}

// A refused save must leave the user where he was: the header is still in edit with the typed
// name, and the database keeps the old one.
TEST_F(DmReportesCatalogoTest, aRepeatedNameIsSaidAndNothingIsWritten)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    VcdsTestDialogs dialogos;
    dm->leeDefinicion(5);
    VelaClientDataSet &h = dm->cdsEditReporte();
    h.edit();
    h.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Constancia de empleo"));
    EXPECT_FALSE(dm->enviaDefinicion());
    ASSERT_EQ(dialogos.shown.size(), 1);
    // A shown message is stored as kind, title and text with bars between them. The bar at the
    // start makes sure that the whole text is compared and not just its end.
    EXPECT_TRUE(dialogos.shown[0].endsWith(QString::fromUtf8("|El Nombre del Reporte está Repetido")))
        << dialogos.shown[0].toStdString();
    EXPECT_TRUE(h.isEditing()) << "the header waits for another name";
    EXPECT_EQ(escalar(QStringLiteral("SELECT RE_NOMBRE FROM REPORTE WHERE RE_CODIGO = 5")).toString(),
              QStringLiteral("Empleados activos"));
    // A second save with a name of its own goes through.
    h.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Empleados vigentes"));
    EXPECT_TRUE(dm->enviaDefinicion());
    EXPECT_EQ(escalar(QStringLiteral("SELECT RE_NOMBRE FROM REPORTE WHERE RE_CODIGO = 5")).toString(),
              QStringLiteral("Empleados vigentes"));
}

// Follows the favourite mark through three lists: the catalogue itself, a copy of it standing on
// another row, and a list the catalogue knows nothing of.
TEST_F(DmReportesCatalogoTest, aFavouriteIsAddedOnceWhereverTheCatalogueStands)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    VcdsTestDialogs dialogos;
    dm->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 4}});
    VelaClientDataSet &reportes = dm->cdsReportes();
    reportes.refrescar();
    ASSERT_TRUE(reportes.locate(QStringLiteral("RE_CODIGO"), 5));
    EXPECT_TRUE(dm->agregaFavoritos(reportes));
    // The mark is the number of the user, 2 here, and it is set in the row at once without reading
    // the catalogue again.
    EXPECT_EQ(reportes.field(QStringLiteral("US_FAVORITO")).asInteger(), 2);
    EXPECT_EQ(forwarder->cuenta("AgregaFavoritos"), 1);
    // A report that is already a favourite counts as success, which is why the result is true with
    // no new call.
    EXPECT_TRUE(dm->agregaFavoritos(reportes));
    EXPECT_EQ(forwarder->cuenta("AgregaFavoritos"), 1) << "already a favourite: no call";

    // Another list's row: the test reads the report being added, not the catalogue's current row.
    VelaClientDataSet otro;
    // Takes over the catalogue's rows but has a cursor of its own, so both sets can stand on
    // different reports.
    otro.setData(reportes.data());
    ASSERT_TRUE(otro.locate(QStringLiteral("RE_CODIGO"), 3));
    // The catalogue is put on report 5, already a favourite. If its current row were tested
    // instead of the row passed in, report 3 would wrongly be skipped.
    ASSERT_TRUE(reportes.locate(QStringLiteral("RE_CODIGO"), 5));
    EXPECT_TRUE(dm->agregaFavoritos(otro));
    EXPECT_EQ(forwarder->cuenta("AgregaFavoritos"), 2);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM R_FAVORITO WHERE RE_CODIGO = 3 AND US_CODIGO = 2"))
                  .toInt(),
              1);
    // The row of report 3 in the catalogue is marked as well, though the request came from the
    // other list.
    ASSERT_TRUE(reportes.locate(QStringLiteral("RE_CODIGO"), 3));
    EXPECT_EQ(reportes.field(QStringLiteral("US_FAVORITO")).asInteger(), 2);

    // A report the server will not file (another classification's): the error, and false.
    VelaClientDataSet ajeno;
    // This list has just the code and the name, without US_FAVORITO, so adding must not depend on
    // that field being there.
    ajeno.addFieldDef({QStringLiteral("RE_CODIGO"), FieldType::Integer});
    ajeno.addFieldDef({QStringLiteral("RE_NOMBRE"), FieldType::String, 30});
    ajeno.createDataSet();
    ajeno.append();
    ajeno.field(QStringLiteral("RE_CODIGO")).setAsInteger(7);
    ajeno.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Sueldos por departamento"));
    ajeno.post();
    // The message takes the report's name from the list passed in, since the catalogue holds only
    // classification 4.
    EXPECT_FALSE(dm->agregaFavoritos(ajeno));
    EXPECT_EQ(dialogos.shown,
              QStringList{
                  QStringLiteral("error|Reportes|Error al Agregar Reporte \"Sueldos por departamento\" a Mis "
                                 "Favoritos")});
}

// A journal is saved through a call of its own, and its items travel as changes only. The test
// follows first a save that touches just the header and then one that touches a single item.
TEST_F(DmReportesCatalogoTest, anUnchangedJournalSendsANullItemDelta)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    dm->leeDefinicion(13);
    ASSERT_TRUE(dm->esPoliza());
    // The count to keep in mind for the checks below: eight items are seven bars in guardados.
    EXPECT_EQ(dm->cdsCampoRep().recordCount(), 8);
    VelaClientDataSet &h = dm->cdsEditReporte();
    h.edit();
    h.field(QStringLiteral("RE_TITULO")).setAsString(QStringLiteral("Póliza mensual"));
    ASSERT_TRUE(dm->enviaDefinicion());
    const QJsonObject pedido = forwarder->ultimo("GrabaPoliza");
    ASSERT_FALSE(pedido.isEmpty());
    // Null says that the items have not changed. The server must take it as leaving them alone and
    // not as an empty list.
    EXPECT_TRUE(jsonToOleVariant(pedido.value(QStringLiteral("CampoRep"))).isNull());
    // Journals do not go through the call used for other reports.
    EXPECT_EQ(forwarder->cuenta("GrabaReporte"), 0);
    EXPECT_EQ(guardados(13).count(QLatin1Char('|')), 7) << "the items stay";
    EXPECT_EQ(escalar(QStringLiteral("SELECT RE_TITULO FROM REPORTE WHERE RE_CODIGO = 13")).toString(),
              QStringLiteral("Póliza mensual"));

    // A changed account line goes as the journal's item delta, applied in place.
    VelaClientDataSet &campos = dm->cdsCampoRep();
    // Found by its account title. The stored text below shows it as kind 0, place 1.
    ASSERT_TRUE(campos.locate(QStringLiteral("CR_TITULO"), QStringLiteral("2105-001")));
    campos.edit();
    campos.field(QStringLiteral("CR_FORMULA")).setAsString(QStringLiteral("NOMINA.NO_X_ISPT"));
    campos.post();
    ASSERT_TRUE(dm->enviaDefinicion());
    EXPECT_TRUE(guardados(13).contains(QStringLiteral("0.1 NOMINA.NO_X_ISPT")))
        << guardados(13).toStdString();
    EXPECT_EQ(guardados(13).count(QLatin1Char('|')), 7);
    // After the save the change counts as applied, so the next save would not send it again.
    EXPECT_EQ(campos.changeCount(), 0);
}

// What the journal process takes of a format: the lookup's condition formula and filter, and the
// filter items as conditions, read afresh for each report asked.
TEST_F(DmReportesCatalogoTest, aJournalFormatGivesItsConditionFilterAndFilterItems)
{
    // The lookup carries the condition's formula, and the filter items need a call of their own,
    // so the two are checked one after the other.
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    VelaLookupDataSet &lookup = dm->cdsLookupReportes();
    lookup.conectar();
    ASSERT_TRUE(lookup.locate(QStringLiteral("RE_CODIGO"), 13));
    EXPECT_EQ(lookup.field(QStringLiteral("QU_FILTRO")).asString(), QStringLiteral("CB_ACTIVO = 'S'"));
    EXPECT_EQ(lookup.field(QStringLiteral("RE_FILTRO")).asString(), QString());
    ASSERT_TRUE(lookup.locate(QStringLiteral("RE_CODIGO"), 6));
    // A report without a condition gives an empty text here and no error.
    EXPECT_EQ(lookup.field(QStringLiteral("QU_FILTRO")).asString(), QString()) << "no condition";

    // The journal's period is the session's active one.
    dm->contexto().contextoFiltros = [] {
        ContextoReporte c;
        c.valorActivo = [](RDDValorActivo valor) {
            // Anything other than the year or the payroll type falls through to "3", which the
            // period number below relies on.
            return valor == RDDValorActivo::vaYearNomina   ? QStringLiteral("2023")
                   : valor == RDDValorActivo::vaTipoNomina ? QStringLiteral("1")
                                                           : QStringLiteral("3");
        };
        return c;
    };
    const OleVariant filtros = dm->filtrosReporte(13);
    ASSERT_TRUE(filtros.isArray());
    // The array counts from 1 in both dimensions, so its upper bound is also the number of
    // filters. Report 13 has eight items, and four of them are filters.
    ASSERT_EQ(filtros.lowBound(), 1);
    ASSERT_EQ(filtros.highBound(), 4) << "only the filter items, not the account lines";
    // Each filter has three parts: the condition as text, a yes or no, and a number.
    const OleVariant item = filtros.at(1);
    ASSERT_EQ(item.lowBound(), 1);
    ASSERT_EQ(item.highBound(), 3);
    EXPECT_EQ(item.at(1).toString(), QStringLiteral("NOMINA.NO_NETO > 0"));
    EXPECT_FALSE(item.at(2).toBool());
    EXPECT_EQ(item.at(3).toInt(), 50);
    QStringList periodo;
    // Filters 2 to 4 take their values from the context set above, so the stored items do not hold
    // the period themselves.
    for (int i = 2; i <= 4; ++i) {
        periodo << filtros.at(i).at(1).toString();
    }
    EXPECT_EQ(periodo,
              (QStringList{QStringLiteral("NOMINA.PE_YEAR = 2023"), QStringLiteral("NOMINA.PE_TIPO = 1"),
                           QStringLiteral("NOMINA.PE_NUMERO = 3")}));
    // A report without filter items gives Null; the items are asked for each report.
    EXPECT_TRUE(dm->filtrosReporte(8).isNull());
    EXPECT_EQ(forwarder->cuenta("CampoRepFiltros"), 2);
    // Asking for filters also moves the module to the report asked for last.
    EXPECT_EQ(dm->codigoReporte(), 8);
}

// The photo and document steps after a query: each employee's file, asked of the server by number
// and kind, is written into the folder the parameters name, and the column takes its path; a kind
// that is no plain code is refused before any call.
TEST_F(DmReportesCatalogoTest, theResultsPhotosAndDocumentsAreWrittenIntoTheirFolder)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Only employee 1 gets a photo. Employee 2 is asked for further down and has to come back with
    // none.
    sqlExec(demo, QStringLiteral("INSERT INTO IMAGEN (CB_CODIGO, IM_TIPO, IM_BLOB) VALUES (1, 'FOTO', ?)"),
            {QByteArray("foto de 1")});
    const int conDocumento =
        escalar(QStringLiteral("SELECT MIN(CB_CODIGO) FROM DOCUMENTO WHERE DO_TIPO = 'CONTRATO'")).toInt();
    // MIN over no rows gives NULL, which reads as 0, so this stops the test if the demo data hold
    // no contract at all.
    ASSERT_GT(conDocumento, 0);
    testing::TempDir carpeta;
    const QString ruta = carpeta.path() + u'/';
    VelaClientDataSet &resultados = dm->cdsResultados();
    // Builds the result set again for each step. The old field definitions are cleared first,
    // because otherwise a second call would add the same two fields again. ARCHIVO starts with the
    // employee's number as text, which the step replaces with the path of the file.
    const auto llena = [&](std::initializer_list<int> empleados) {
        resultados.close();
        resultados.clearFieldDefs();
        resultados.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 30});
        resultados.addFieldDef({QStringLiteral("ARCHIVO"), FieldType::String, 255});
        resultados.createDataSet();
        for (const int e : empleados) {
            resultados.append();
            resultados.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("E%1").arg(e));
            resultados.field(QStringLiteral("ARCHIVO")).setAsString(QString::number(e));
            resultados.post();
        }
    };
    // The step's name is part of each parameter's name, so "IMAGEN" gives GRABA_IMAGEN_DISCO,
    // COL_IMAGEN_DISCO and TIPO_IMAGEN_DISCO.
    const auto parametros = [&](const char *paso, const QString &folder, const QString &tipo) {
        VelaParams p;
        p.addString(QStringLiteral("GRABA_%1_DISCO").arg(QLatin1String(paso)), folder);
        // Columns count from 0, so 1 is ARCHIVO.
        p.addInteger(QStringLiteral("COL_%1_DISCO").arg(QLatin1String(paso)), 1);
        p.addString(QStringLiteral("TIPO_%1_DISCO").arg(QLatin1String(paso)), tipo);
        return p;
    };

    // One employee with a photo, one without and one row with no employee.
    llena({1, 2, 0});
    dm->procesaResultados(parametros("IMAGEN", ruta, QStringLiteral("FOTO")));
    // The rows without a photo end up empty and do not keep the number, so a report never takes
    // "2" for a path.
    EXPECT_EQ(columna(resultados, "ARCHIVO"),
              QDir(ruta).filePath(QStringLiteral("1.jpg")) + QStringLiteral(",,"));
    EXPECT_EQ(carpeta.readFile(QStringLiteral("1.jpg")), QByteArray("foto de 1"));
    // No empty file is left behind for the employee who has no photo.
    EXPECT_EQ(QDir(ruta).entryList(QDir::Files), QStringList{QStringLiteral("1.jpg")});
    // Writing the paths into the rows must not leave them pending as changes.
    EXPECT_EQ(resultados.changeCount(), 0);
    EXPECT_EQ(forwarder->cuenta("GetFoto"), 2) << "not for the row without an employee";

    llena({conDocumento});
    dm->procesaResultados(parametros("DOCUMENTO", ruta, QStringLiteral("CONTRATO")));
    // A document's file is named after the employee and the kind, while a photo's has only the
    // employee's number.
    const QString documento = QStringLiteral("%1_CONTRATO.TXT").arg(conDocumento);
    EXPECT_EQ(columna(resultados, "ARCHIVO"), QDir(ruta).filePath(documento));
    EXPECT_EQ(
        carpeta.readFile(documento),
        escalar(QStringLiteral("SELECT DO_BLOB FROM DOCUMENTO WHERE CB_CODIGO = %1 AND DO_TIPO = 'CONTRATO'")
                    .arg(conDocumento))
            .toByteArray());

    const struct
    {
        // Refused are a kind with a path in it, an empty kind, the ten-letter FOTOGRAFIA, where
        // the eight letters of CONTRATO pass, and a folder that does not exist.
        const char *paso;
        QString carpeta;
        const char *tipo;
        const char *mensaje;
    } refusals[] = {
        {"IMAGEN", ruta, "../FOTO", "El tipo de imágenes \"../FOTO\" no es válido"},
        {"DOCUMENTO", ruta, "", "El tipo de documentos \"\" no es válido"},
        {"IMAGEN", ruta, "FOTOGRAFIA", "no es válido"},
        {"IMAGEN", carpeta.filePath(QStringLiteral("no-existe")), "FOTO", "no existe"},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.tipo);
        llena({1});
        // Both kinds of call are added up, because the table mixes photo and document steps.
        const int antes = forwarder->cuenta("GetFoto") + forwarder->cuenta("GetDocumento");
        try {
            dm->procesaResultados(parametros(c.paso, c.carpeta, QString::fromLatin1(c.tipo)));
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensaje))) << e.message().toStdString();
        }
        EXPECT_EQ(forwarder->cuenta("GetFoto") + forwarder->cuenta("GetDocumento"), antes);
        // The column still holds the employee's number, so the refusal came before any row was
        // touched.
        EXPECT_EQ(columna(resultados, "ARCHIVO"), QStringLiteral("1"));
    }
}

// A definition written to its file and read back as a new report, and the files the import reads
// in its own way or refuses.
TEST_F(DmReportesCatalogoTest, exportsAndImportsDefinitionFiles)
{
    // ADMIN is used because the import ends in a normal save, which must succeed under the
    // classification the file names.
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    VcdsTestDialogs dialogos;
    testing::TempDir carpeta;
    std::vector<DatosImportacion> vistos;
    // The callback refers to this variable, so changing it later turns the same callback into a
    // cancelled dialog.
    bool acepta = true;
    int importados = 0;
    // The data are copied before the new name is put in, so vistos keeps what the module proposed.
    // The counter gives each import a name of its own, since a repeated name would be refused by
    // the save.
    dm->contexto().datosImport = [&](DatosImportacion &d) {
        vistos.push_back(d);
        d.ponNombreNuevo(QStringLiteral("Importado %1").arg(++importados));
        return acepta;
    };
    // Tables 10 and 12 are the only known ones, which makes 77 unknown in the case below.
    dm->contexto().existeEntidad = [](int entidad) { return entidad == 10 || entidad == 12; };
    dm->contexto().tituloEntidad = [](int entidad) {
        return entidad == 10 ? QStringLiteral("Empleados") : QString();
    };
    dm->contexto().empresaTexto = [] { return QStringLiteral("DEMO:Demostración"); };
    dm->contexto().nombreUsuarioActivo = [] { return QStringLiteral("Administrador"); };
    dm->setClasificaciones({{QStringLiteral("Empleados"), 4}, {QString::fromUtf8("Nómina"), 2}});
    dm->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 4}, {QString::fromUtf8("Nómina"), 2}});
    // Nómina is active while the exported report belongs to Empleados, so the test can tell the
    // file's classification from the active one. The active one is used only when the file's does
    // not exist.
    dm->setClasifActivo(2);
    dm->cdsReportes().refrescar();
    // The export takes the catalogue's current row.
    ASSERT_TRUE(dm->cdsReportes().locate(QStringLiteral("RE_CODIGO"), 5));
    const QString archivo = carpeta.filePath(QStringLiteral("EMPLEADOS.RP1"));
    QString error;
    ASSERT_TRUE(dm->exporta(archivo, error)) << error.toStdString();
    const QByteArray bytes = carpeta.readFile(QStringLiteral("EMPLEADOS.RP1"));
    EXPECT_TRUE(
        bytes.startsWith("[GENERALES]\r\nEMPRESA=DEMO:Demostraci\xF3n\r\nUSUARIO=Administrador\r\n"
                         "NOMBRE=Empleados activos\r\nTIPO=0\r\nTABLA=10\r\nFECHA=19/Dic/2026 10:30\r\n"
                         "PLANTILLA=DEFAULT.QR2\r\n[REPORTE]\r\n"))
        << bytes.left(300).constData();
    // The total agrees with the items of report 5, which are counted as 7 in the database below.
    EXPECT_TRUE(bytes.endsWith("[TOTAL_DETALLE]\r\nTOTAL=7\r\n"));
    EXPECT_FALSE(bytes.contains("RE_TABLA")) << "what the server adds does not travel";

    // Kept for the last check of the test, which makes sure that the imports in between really
    // stored something.
    const int reportes = escalar(QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt();
    const int siguiente = escalar(QStringLiteral("SELECT MAX(RE_CODIGO) FROM REPORTE")).toInt() + 1;
    ASSERT_TRUE(dm->importa(archivo, error)) << dialogos.shown.join(QLatin1Char('\n')).toStdString();
    // After a successful import the text holds the name in the file and not an error, so the
    // result has to be tested before the text is read as one.
    EXPECT_EQ(error, QStringLiteral("Empleados activos"));
    const int nuevo = dm->cdsEditReporte().field(QStringLiteral("RE_CODIGO")).asInteger();
    EXPECT_EQ(nuevo, siguiente) << "the server's next number";
    EXPECT_EQ(guardados(nuevo), guardados(5));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CAMPOREP WHERE RE_CODIGO = 5")).toInt(), 7)
        << "the items of the file's report are not added to it";
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT RE_CLASIFI FROM REPORTE WHERE RE_CODIGO = %1").arg(nuevo)).toInt(), 4);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].nombreOriginal, QStringLiteral("Empleados activos"));
    // The proposed name is the original one with "IMP: " in front, shown before the user changes
    // it.
    EXPECT_EQ(vistos[0].nombreNuevo, QStringLiteral("IMP: Empleados activos"));
    EXPECT_EQ(vistos[0].tipo, QStringLiteral("Listado"));
    EXPECT_EQ(vistos[0].tablaPrincipal, QStringLiteral("Empleados"));
    EXPECT_EQ(vistos[0].clasificacion, QStringLiteral("Empleados"));
    EXPECT_EQ(vistos[0].plantilla, QStringLiteral("DEFAULT.QR2"));
    EXPECT_FALSE(vistos[0].plantillaHabilitada);
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(QLatin1Char('\n')).toStdString();

    // The files the import reads as the Part says, and those it refuses storing nothing.
    const QString texto = QString::fromLatin1(bytes);
    const struct
    {
        const char *caso;
        QString contenido;
        bool guarda;
        // A null pointer means no message. A text that begins with "El archivo" is expected in the
        // error argument, and any other text in a dialog.
        const char *mensaje;
    } cases[] = {
        {"without the [GENERALES] line", QString(texto).remove(QStringLiteral("[GENERALES]\r\n")), true,
         nullptr},
        {"a blank line after the total", texto + QStringLiteral("\r\n"), true, nullptr},
        {"a classification that does not exist",
         QString(texto).replace(QStringLiteral("RE_CLASIFI=4"), QStringLiteral("RE_CLASIFI=99")), true,
         "informacion|Importación de Reportes|La Clasificación #99 no existe. \r\nEl reporte se importará en "
         "la "
         "Clasificación Nómina"},
        {"a table the dictionary does not know",
         QString(texto).replace(QStringLiteral("RE_ENTIDAD=10"), QStringLiteral("RE_ENTIDAD=77")), false,
         "error|Importación de Reportes|Tabla #77 no Existe\r\nEl reporte no se puede importar"},
        {"a template with a folder",
         QString(texto).replace(QStringLiteral("PLANTILLA=DEFAULT.QR2"),
                                QStringLiteral("PLANTILLA=../../x.QR2")),
         false,
         "error|Importación de Reportes|El nombre de la plantilla \"../../x.QR2\" no es válido: debe ser un "
         "nombre de "
         "archivo sin carpeta"},
        {"a report's template with a folder",
         QString(texto).replace(QRegularExpression(QStringLiteral("RE_REPORTE=[^\r\n]*")),
                                QStringLiteral("RE_REPORTE=/etc/shadow")),
         false,
         "error|Importación de Reportes|La plantilla \"/etc/shadow\" del reporte no es válida: debe ser un "
         "nombre "
         "de archivo sin carpeta"},
        {"cut short", texto.left(texto.indexOf(QStringLiteral("[DETALLE00004]"))), false,
         "El archivo de importación no es válido"},
        {"no name",
         QString(texto).replace(QStringLiteral("NOMBRE=Empleados activos"), QStringLiteral("NOMBRE=")), false,
         "El archivo de importación no es válido"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        // The messages of the previous case must go, since the whole list is compared.
        dialogos.shown.clear();
        carpeta.writeFile(QStringLiteral("CASO.RP1"), c.contenido.toLatin1());
        const int antes = escalar(QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt();
        const bool guardado = dm->importa(carpeta.filePath(QStringLiteral("CASO.RP1")), error);
        EXPECT_EQ(guardado, c.guarda);
        // Counts the reports, so a refused file that left a header without items would also be
        // noticed.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt(),
                  antes + (c.guarda ? 1 : 0));
        if (c.guarda) {
            // Whatever was changed in the file's heading lines, the items must arrive complete.
            EXPECT_EQ(guardados(dm->cdsEditReporte().field(QStringLiteral("RE_CODIGO")).asInteger()),
                      guardados(5));
        }
        const QString mensaje = c.mensaje == nullptr ? QString() : QString::fromUtf8(c.mensaje);
        // Faults in the file's form come back through the error text with no dialog, while faults
        // in its content are told in a dialog by the import itself.
        if (mensaje.startsWith(QStringLiteral("El archivo"))) {
            EXPECT_EQ(error, mensaje);
            EXPECT_TRUE(dialogos.shown.isEmpty());
        } else {
            EXPECT_EQ(dialogos.shown, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        }
    }

    // Cancelled: nothing stored, nothing more asked.
    acepta = false;
    // From here on the messages and the count belong to the cancelled import alone.
    dialogos.shown.clear();
    const int antes = escalar(QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt();
    EXPECT_FALSE(dm->importa(archivo, error));
    // False with an empty error is how a cancelled import differs from a failed one.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(dialogos.shown.isEmpty());
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM REPORTE")).toInt(), antes);
    EXPECT_GT(antes, reportes);
}

namespace {

// Sets just the title, the formula and the type. The parameter's column in the agent is filled in
// later, when the parameters are evaluated.
CampoMaster dmrParametro(const char *titulo, const char *formula, TipoGlobal tipo)
{
    CampoMaster p;
    p.titulo = QString::fromUtf8(titulo);
    p.formula = QString::fromUtf8(formula);
    p.tipoCampo = tipo;
    return p;
}

} // namespace

// A form whose stored template names a folder (as a database written before the check may hold)
// exports the file of that name in the templates folder, never the one the path points at.
TEST_F(DmReportesCatalogoTest, theExportCopiesOnlyATemplateOfTheTemplatesFolder)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    VcdsTestDialogs dialogos;
    // Any question asked during the export is answered with yes.
    dialogos.answer = true;
    testing::TempDir carpeta;
    // The definition goes to a folder apart from both templates, so a template found there must
    // have been copied.
    for (const char *sub : {"plantillas", "afuera", "exporta"}) {
        ASSERT_TRUE(QDir(carpeta.path()).mkdir(QString::fromLatin1(sub)));
    }
    // Both files have the same name and different content, so the content of the copy tells which
    // one was taken.
    carpeta.writeFile(QStringLiteral("plantillas/SECRETO.QR2"), "dentro");
    carpeta.writeFile(QStringLiteral("afuera/SECRETO.QR2"), "fuera");
    const QString plantillas = carpeta.filePath(QStringLiteral("plantillas"));
    dm->contexto().dirPlantillas = [plantillas] { return plantillas; };
    // Written straight into the database, past the checks of the module. The stored name has no
    // extension, and the export adds it.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("UPDATE REPORTE SET RE_TIPO = ?, RE_REPORTE = ? WHERE RE_CODIGO = 5"),
            {int(TipoReporte::trForma), carpeta.filePath(QStringLiteral("plantillas/../afuera/SECRETO"))});
    dm->setClasificaciones({{QStringLiteral("Empleados"), 4}});
    dm->setClasificacionesPermitidas({{QStringLiteral("Empleados"), 4}});
    dm->setClasifActivo(4);
    dm->cdsReportes().refrescar();
    ASSERT_TRUE(dm->cdsReportes().locate(QStringLiteral("RE_CODIGO"), 5));
    QString error;
    ASSERT_TRUE(dm->exporta(carpeta.filePath(QStringLiteral("exporta/FORMA.RP1")), error))
        << error.toStdString();
    // The template lands beside the definition. From ".../plantillas/../afuera/SECRETO" only
    // SECRETO is kept, and it is looked up in the templates folder.
    EXPECT_EQ(carpeta.readFile(QStringLiteral("exporta/SECRETO.QR2")), QByteArray("dentro"));
    // The definition names the template without any folder, in the form the import accepts.
    EXPECT_TRUE(carpeta.readFile(QStringLiteral("exporta/FORMA.RP1")).contains("PLANTILLA=SECRETO.QR2\r\n"));
    EXPECT_EQ(carpeta.readFile(QStringLiteral("afuera/SECRETO.QR2")), QByteArray("fuera"));
}

// Covers the limits of the parameter list, from none to one too many, and both ways of getting
// values: worked out by the server or left as formulas for a dialog.
TEST_F(DmReportesCatalogoTest, evaluatesTheParametersOfAReport)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    dm->leeDefinicion(5);
    SQLAgenteClient agente;
    agente.entidad = 10;
    OleVariant valores;
    QString error;
    ASSERT_TRUE(dm->evaluaParametros(agente, {}, error, valores, false));
    // The result has ten places, counted from 1, however few parameters there are. Unused places
    // are Empty.
    ASSERT_EQ(valores.lowBound(), 1);
    ASSERT_EQ(valores.highBound(), 10);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(valores.at(i).isEmpty()) << i;
    }
    EXPECT_EQ(forwarder->cuenta("EvaluaParam"), 0) << "no parameters, no call";

    // One parameter of each type: the test value of its type, or its formula for the dialog.
    CampoMaster logico = dmrParametro("Sólo activos", "1", TipoGlobal::tgBooleano);
    CampoMaster decimal = dmrParametro("Factor", "1.5", TipoGlobal::tgFloat);
    CampoMaster entero = dmrParametro("Año", "2026", TipoGlobal::tgNumero);
    CampoMaster fecha = dmrParametro("Corte", "'12/31/2026'", TipoGlobal::tgFecha);
    CampoMaster texto = dmrParametro("Nombre", "'GARCIA'", TipoGlobal::tgTexto);
    // The list holds pointers, because the evaluation writes each parameter's column back into it.
    const QList<CampoMaster *> cinco{&logico, &decimal, &entero, &fecha, &texto};
    // The agent has no columns yet, since the call without parameters added none, so the five take
    // columns 0 to 4.
    ASSERT_TRUE(dm->evaluaParametros(agente, cinco, error, valores, false)) << error.toStdString();
    // The values come from the type and not from the formula: "1.5" and "2026" both give 12.5 as a
    // Currency, and 'GARCIA' gives DUMMY. The last number is the type's code.
    const struct
    {
        const char *titulo;
        OleVariant valor;
        int tipo;
    } esperados[] = {
        {"Sólo activos", OleVariant(true), 0},
        {"Factor", OleVariant(Currency::fromDouble(12.5)), 1},
        {"Año", OleVariant(Currency::fromDouble(12.5)), 2},
        {"Corte", OleVariant(DateTime::fromQDate(QDate(2026, 12, 19))), 3},
        {"Nombre", OleVariant(QStringLiteral("DUMMY")), 4},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(esperados[i].titulo);
        // Places in the result count from 1 and columns in the agent from 0, so parameter 0 is at
        // place 1 and takes column 0.
        const OleVariant e = valores.at(i + 1);
        EXPECT_EQ(e.at(1).toString(), QString::fromUtf8(esperados[i].titulo));
        EXPECT_EQ(e.at(2), esperados[i].valor);
        EXPECT_EQ(e.at(3).toInt(), esperados[i].tipo);
        EXPECT_EQ(cinco[i]->posAgente, i) << "each parameter takes a column";
    }
    for (int i = 6; i <= 10; ++i) {
        EXPECT_TRUE(valores.at(i).isEmpty()) << i;
    }
    // All five go in one call.
    EXPECT_EQ(forwarder->cuenta("EvaluaParam"), 1);

    // With the dialog the values are the formulas, and the dialog's answer is the answer.
    OleVariant enDialogo;
    // Keeps a copy of the values it was shown. The answer is yes only for a count of 1, so a wrong
    // count makes the evaluation below return false.
    dm->contexto().capturaParametros = [&](OleVariant &v, int cuenta) {
        enDialogo = v;
        return cuenta == 1;
    };
    // A fresh agent for each evaluation, because the parameters leave their columns in the one
    // they were given.
    SQLAgenteClient otro;
    otro.entidad = 10;
    CampoMaster solo = dmrParametro("Nombre", "'GARCIA'", TipoGlobal::tgTexto);
    EXPECT_TRUE(dm->evaluaParametros(otro, {&solo}, error, valores, true));
    EXPECT_EQ(enDialogo.at(1).at(2).toString(), QStringLiteral("'GARCIA'"));

    // A formula the server cannot evaluate: false with its reason.
    SQLAgenteClient malo;
    malo.entidad = 10;
    CampoMaster raro = dmrParametro("Raro", "CB_CODIGO +", TipoGlobal::tgNumero);
    EXPECT_FALSE(dm->evaluaParametros(malo, {&raro}, error, valores, false));
    EXPECT_TRUE(error.contains(QString::fromUtf8("no se puede evaluar"))) << error.toStdString();

    // More than ten: refused before any call, naming the report.
    const int llamadas = forwarder->cuenta("EvaluaParam");
    // The vector is filled in one step before any address is taken. Adding to it afterwards could
    // move the parameters and leave the pointers dangling.
    std::vector<CampoMaster> once(11, dmrParametro("P", "1", TipoGlobal::tgNumero));
    QList<CampoMaster *> lista;
    for (CampoMaster &p : once) {
        lista.append(&p);
    }
    SQLAgenteClient muchos;
    EXPECT_FALSE(dm->evaluaParametros(muchos, lista, error, valores, false));
    // The name in the message is that of the definition read at the start of the test.
    EXPECT_EQ(error, QString::fromUtf8(
                         "El reporte \"Empleados activos\" tiene 11 parámetros: a lo más puede tener 10"));
    EXPECT_EQ(forwarder->cuenta("EvaluaParam"), llamadas);
    // The refusal comes before any column is added, so the agent can still be used.
    EXPECT_EQ(muchos.numColumnas(), 0);
}

// Checks what comes back from a query along with the rows: the agent's description, the sort order
// and the parameters. It then checks that a query without rows changes neither the agent nor the
// parameters.
TEST_F(DmReportesCatalogoTest, buildsTheQuerySortingTheRowsByItsOrders)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    dm->leeDefinicion(5);
    SQLAgenteClient agente;
    agente.entidad = 10;
    // Asks for the sorting to be done on the rows received, which is why the index of the data set
    // is checked below.
    agente.ordenCliente = true;
    agente.agregaColumna(QStringLiteral("COLABORA.CB_CODIGO"), true, 10, TipoGlobal::tgNumero, 0, {},
                         TipoOperacionCampo::ocNinguno, false, -1);
    // The second column, so its position is 1 and its field in the results is COLUMNA1.
    agente.agregaColumna(QStringLiteral("COLABORA.CB_APE_PAT"), true, 10, TipoGlobal::tgTexto, 0, {},
                         TipoOperacionCampo::ocNinguno, false, -1);
    // The order names the same formula as the second column. That is how it can be tied to
    // position 1.
    agente.agregaOrden(QStringLiteral("COLABORA.CB_APE_PAT"), true, 10, true);
    VelaParams parametros;
    parametros.addString(QStringLiteral("MiParametro"), QStringLiteral("uno"));
    QString error;
    ASSERT_TRUE(dm->construyeSQL(agente, error, QString(), QString(), parametros, false, false))
        << error.toStdString();
    VelaClientDataSet &filas = dm->cdsResultados();
    // With fewer than two rows any order would pass the comparison below.
    ASSERT_GT(filas.recordCount(), 1);
    EXPECT_EQ(agente.ordenes().at(0).posColumna, 1) << "the description as the server returned it";
    EXPECT_EQ(filas.indexFieldNames(), QStringLiteral("COLUMNA1"));
    QStringList apellidos;
    for (filas.first(); !filas.eof(); filas.next()) {
        apellidos.append(filas.field(QStringLiteral("COLUMNA1")).asString());
    }
    // Sorting a copy and comparing it with the rows as they came shows that they were already in
    // order.
    QStringList ordenados = apellidos;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(apellidos, ordenados);
    // The parameters sent come back merged with the report's own and the active values.
    EXPECT_GE(parametros.indexOf(QStringLiteral("MiParametro")), 0);
    // The test never added this parameter, so finding it shows that the report's own were merged
    // into the same list.
    const int nombre = parametros.indexOf(QStringLiteral("Nombre"));
    ASSERT_GE(nombre, 0) << "the report's parameters travel and come back";
    EXPECT_EQ(parametros.at(nombre).value.toString(), QStringLiteral("Empleados activos"));

    // No rows: false, the description and the parameters as they were sent.
    SQLAgenteClient vacio = agente;
    // The copy already has its columns and its order. No employee has the number -5, so the
    // condition leaves no rows.
    vacio.agregaFiltro(QStringLiteral("COLABORA.CB_CODIGO = -5"), true, 10);
    // The agent is compared as a whole through its variant form, so a change in any part that form
    // carries would be seen.
    const OleVariant antes = vacio.agenteToVariant();
    VelaParams otros;
    otros.addString(QStringLiteral("MiParametro"), QStringLiteral("dos"));
    EXPECT_FALSE(dm->construyeSQL(vacio, error, QString(), QString(), otros, false, false));
    EXPECT_EQ(vacio.agenteToVariant(), antes);
    // Still the one parameter that was sent: nothing is merged in when there are no rows.
    EXPECT_EQ(otros.count(), 1);
    // The rows of the first query must not stay behind and pass for the result of the second.
    EXPECT_TRUE(filas.isEmpty());
}

} // namespace cardo
