/*
 * Checks the catalogue data sets of folios, events, rules, gatehouse rules, establishments and
 * journal types, first through their fields and then through their edit dialogs. The fixture adds
 * the catalogue dialogs to those of the tables' base and gives two ways in: posteo turns a refused
 * post into its message, and abre runs a scenario inside the dialog that an add or a modify opens.
 * Results are read back with SQL, since some of these data sets write on post and others wait for
 * enviar(). Many tests walk a table of cases on one data set, so rows accepted in one case are
 * still there in the next. The last test needs no server: it builds the data module alone and
 * records the rights it asks for.
 */
#include "tablas/tests/tablas_test_support.h"

#include "catalogos/tests/tipos_periodo_prueba.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/eventos_reglas.h"
#include "catalogos/folios.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/widgets/ediciones_folios.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/tablas/edita_tabla.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace cardo {

// The receipt folios, events, rules, gatehouse rules, establishments and journal types of the
// catalogs module against the stand-in server, and their dialogs.
class FoliosEventosClienteTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use the two data modules it provides.
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        // Gives the catalogues the state list of the other data module; the establishment dialog's
        // "ES_ENTIDAD" lookup is later checked against that same data set.
        fijaEstadosRazonesSociales(*catalogos, dm->lookup(QStringLiteral("cdsEstado")));
    }
    void TearDown() override
    {
        // Releases the dialogs before the base ends the modules they were installed with.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    // The order rows of a series in the database as "position=title/descending".
    QStringList ordenEnServidor(int serie)
    {
        QStringList filas;
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT OF_POSICIO, OF_TITULO, OF_DESCEND FROM ORD_FOLIO WHERE "
                                             "FL_CODIGO = ? ORDER BY OF_POSICIO"),
                              {serie});
        while (q.next()) {
            // A row of position 1, title B and "S" becomes "1=B/S". The two texts go in with one
            // arg() call, so a percent sign in a title is not taken for a place marker.
            filas << QStringLiteral("%1=%2/%3")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toString(), q.value(2).toString());
        }
        return filas;
    }

    // The message of the refusal of the post, empty when posted; a refused post is cancelled.
    static QString posteo(ClientDataSet &ds)
    {
        // A refusal arrives as DataSetError. The row is cancelled so that the next case can append
        // from a data set at rest; any other exception goes on to the test.
        try {
            ds.post();
        } catch (const DataSetError &e) {
            ds.cancel();
            return e.message();
        }
        return {};
    }

    // Runs the answer in the edit dialog that the data set's add (or modify) opens, then closes it.
    static void abre(VelaClientDataSet &ds, bool agrega, const std::function<void(EditaTabla &)> &respuesta)
    {
        ModalScript forms;
        // The scenario is captured by reference, which holds because the form opens and closes
        // before this function returns.
        forms.answer([&respuesta](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            // A form of another class gives null here; the ASSERT leaves the answer only, and
            // prints the class that came up.
            ASSERT_NE(d, nullptr) << form.metaObject()->className();
            respuesta(*d);
            // In edit, the first Cancel undoes the change and leaves the dialog open, so a second
            // one is needed to close it. Out of edit the first is enough.
            d->cancelar()->click();
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        if (agrega) {
            ds.agregar();
        } else {
            ds.modificar();
        }
        // Fails when the add or the modify opened no dialog, in which case the scenario did not
        // run at all.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
};

// A new series proposes the next number with its defaults; the post refuses a repeated receipt of
// no denomination and a number outside 1 to 5, and with five series a sixth proposes 0, refused.
TEST_F(FoliosEventosClienteTest, folioDefaultsAndChecks)
{
    VelaLookupDataSet &f = catalogos->cdsFolios();
    f.conectar();
    ASSERT_EQ(f.recordCount(), 2);
    f.append();
    // Series 1 and 2 exist, so the number proposed is 3.
    EXPECT_EQ(f.field(QStringLiteral("FL_CODIGO")).asInteger(), 3);
    EXPECT_EQ(f.field(QStringLiteral("FL_MONTO")).asString(), QStringLiteral("NO_NETO"));
    EXPECT_EQ(f.field(QStringLiteral("FL_REPITE")).asString(), QStringLiteral("N"));
    EXPECT_EQ(f.field(QStringLiteral("FL_CEROS")).asString(), QStringLiteral("N"));
    f.cancel();
    const QString moneda = QString::fromUtf8(folios::kMonedaCero);
    const QString rango = QString::fromUtf8("Código de Folio Debe Ser Un Número Del 1 al 5");
    // An empty error means that the post is accepted. A refused row is cancelled and leaves its
    // number free, which is why 3 can be tried again until the case that posts it.
    const struct
    {
        const char *caso;
        int codigo;
        const char *repite;
        double moneda;
        QString error;
    } casos[] = {
        {"repetidos sin moneda", 3, "S", 0, moneda},
        {"repetidos con moneda negativa", 3, "S", -1, moneda},
        {"sin repetir la moneda no cuenta", 3, "N", 0, QString()},
        {"repetidos con moneda", 4, "S", 200, QString()},
        {"serie 6", 6, "N", 0, rango},
        {"serie 0", 0, "N", 0, rango},
        {"serie 5", 5, "N", 0, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        f.append();
        // Replaces the number that the append proposed, so the range check is met with 6 and 0 as
        // if typed.
        f.field(QStringLiteral("FL_CODIGO")).setAsInteger(c.codigo);
        f.field(QStringLiteral("FL_REPITE")).setAsString(QString::fromLatin1(c.repite));
        f.field(QStringLiteral("FL_MONEDA")).setAsFloat(c.moneda);
        EXPECT_EQ(posteo(f), c.error);
    }
    // The two rows of the demo plus the accepted 3, 4 and 5.
    ASSERT_EQ(f.recordCount(), 5);
    f.append();
    // With 1 to 5 taken there is no number left to propose. The 0 falls outside the range, so the
    // same check refuses the row.
    EXPECT_EQ(f.field(QStringLiteral("FL_CODIGO")).asInteger(), 0);
    EXPECT_EQ(posteo(f), rango);
    f.enviar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM FOLIO_REC")), QStringLiteral("5"));
}

// The order of a series is read into a list and written back from it: three criteria A
// ascending, B descending, C ascending reach the server as positions 0, 1, 2 with "N", "S", "N";
// a shorter list leaves no stale rows; deleting a series writes at once, with its order.
TEST_F(FoliosEventosClienteTest, folioOrderRoundTripAndDeletion)
{
    VelaLookupDataSet &f = catalogos->cdsFolios();
    f.conectar();
    // cargaOrdenFolio is given no series: it reads the order of the one the folios stand on, so
    // the locate has to come first.
    ASSERT_TRUE(f.locate(QStringLiteral("FL_CODIGO"), OleVariant(1)));
    const std::vector<OrdenFolio> demo = folios::cargaOrdenFolio(*catalogos);
    ASSERT_EQ(demo.size(), 3u);
    // The last member is the direction: 0 is written to the server as "N" and 1 as "S".
    EXPECT_EQ(demo[1],
              (OrdenFolio{QStringLiteral("COLABORA.CB_APE_PAT"), QStringLiteral("Apellido paterno"), 0}));
    // The cases run on the same series, one after the other. Going from four criteria to one and
    // then to none would show any row left from the longer list.
    const struct
    {
        const char *caso;
        std::vector<OrdenFolio> lista;
        QStringList servidor;
    } casos[] = {
        {"tres",
         {{QStringLiteral("T.A"), QStringLiteral("A"), 0},
          {QStringLiteral("T.B"), QStringLiteral("B"), 1},
          {QStringLiteral("T.C"), QStringLiteral("C"), 0}},
         {QStringLiteral("0=A/N"), QStringLiteral("1=B/S"), QStringLiteral("2=C/N")}},
        {"cuatro, el último descendente",
         {{QStringLiteral("T.C"), QStringLiteral("C"), 0},
          {QStringLiteral("T.A"), QStringLiteral("A"), 0},
          {QStringLiteral("T.B"), QStringLiteral("B"), 1},
          {QStringLiteral("T.D"), QStringLiteral("D"), 1}},
         {QStringLiteral("0=C/N"), QStringLiteral("1=A/N"), QStringLiteral("2=B/S"),
          QStringLiteral("3=D/S")}},
        {"uno", {{QStringLiteral("T.D"), QStringLiteral("D"), 1}}, {QStringLiteral("0=D/S")}},
        {"ninguno", {}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Here the series is passed as a number, and the list replaces its whole order in the
        // client; enviar() then carries it to the server.
        folios::agregaOrdenFolio(*catalogos, 1, c.lista);
        f.enviar();
        EXPECT_EQ(f.changeCount(), 0);
        EXPECT_EQ(ordenEnServidor(1), c.servidor);
        // Both data sets are positioned again so that reading back does not depend on where the
        // send left them.
        ASSERT_TRUE(f.locate(QStringLiteral("FL_CODIGO"), OleVariant(1)));
        catalogos->cdsOrdFolios().first();
        EXPECT_EQ(folios::cargaOrdenFolio(*catalogos), c.lista);
    }
    // Read again from the local cache file, the order rows still follow their series.
    ASSERT_TRUE(QFile::exists(f.archivoCache()));
    // The cache file has just been seen to exist; without it, opening again would prove nothing
    // about what it holds.
    f.close();
    f.conectar();
    ASSERT_TRUE(f.locate(QStringLiteral("FL_CODIGO"), OleVariant(2)));
    // The lists above were written to series 1, so series 2 must still have its own two rows.
    EXPECT_EQ(folios::cargaOrdenFolio(*catalogos).size(), 2u);
    f.deleteRecord();
    // There is no enviar() after the deletion: no pending change means that it has already gone
    // out.
    EXPECT_EQ(f.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM FOLIO_REC WHERE FL_CODIGO = 2")),
              QStringLiteral("0"));
    EXPECT_TRUE(ordenEnServidor(2).isEmpty());
}

// The checks and defaults of the five small catalogues, each a case of the post.
TEST_F(FoliosEventosClienteTest, catalogueChecksBeforePost)
{
    // The user is 1, which the gatehouse rule must end up with although the case types "3".
    fijaSesionEventosReglas(*catalogos, {.usuario = [] { return 1; }});
    // Sets the values as text in the order listed, so a later one finds the earlier ones in the
    // row.
    const auto fija = [](ClientDataSet &d,
                         std::initializer_list<std::pair<const char *, const char *>> valores) {
        for (const auto &[campo, valor] : valores) {
            d.field(QString::fromLatin1(campo)).setAsString(QString::fromUtf8(valor));
        }
    };
    // Blank and empty are not treated alike everywhere. A code of one space or a name of three
    // counts as empty for an event or an establishment, while a journal type accepts the name " "
    // and refuses "". For an event, a blank contract turns EV_FEC_CON from "S" to "N", and
    // contract "D" keeps it "S".
    const struct
    {
        const char *caso;
        VelaLookupDataSet &ds;
        std::initializer_list<std::pair<const char *, const char *>> valores;
        const char *error; // nullptr: posted
        // Values the row must hold after the post, either defaults not typed or typed ones that
        // the checks replaced. They are looked at only when the post was accepted.
        std::initializer_list<std::pair<const char *, const char *>> despues;
    } casos[] = {
        {"evento sin código",
         catalogos->cdsEventos(),
         {{"EV_CODIGO", " "}},
         "El Código No Puede Quedar Vacío",
         {}},
        {"evento sin contrato no renueva",
         catalogos->cdsEventos(),
         {{"EV_CODIGO", "NUEVO"}, {"EV_DESCRIP", "Nuevo"}, {"EV_FEC_CON", "S"}, {"EV_CONTRAT", " "}},
         nullptr,
         {{"EV_FEC_CON", "N"},
          {"EV_ACTIVO", "S"},
          {"EV_M_ANTIG", "S"},
          {"EV_PRIORID", "4"},
          {"EV_INCLUYE", "0"}}},
        {"evento con contrato renueva",
         catalogos->cdsEventos(),
         {{"EV_CODIGO", "RENUEV"}, {"EV_FEC_CON", "S"}, {"EV_CONTRAT", "D"}},
         nullptr,
         {{"EV_FEC_CON", "S"}}},
        {"regla nueva",
         catalogos->cdsReglas(),
         {{"CL_CODIGO", "9"}},
         nullptr,
         {{"CL_ACTIVO", "S"},
          {"CL_LIMITE", "1"},
          {"CL_TOTAL", "DIARIO()"},
          {"CL_LETRERO", "PASO LIMITE DIARIO"}}},
        {"regla sin número",
         catalogos->cdsReglas(),
         {{"CL_CODIGO", ""}},
         "El Código No Puede Quedar Vacío",
         {}},
        {"regla de caseta de otro usuario",
         catalogos->cdsAccReglas(),
         {{"AE_CODIGO", "9"}, {"AE_LETRERO", "Prueba"}, {"US_CODIGO", "3"}},
         nullptr,
         {{"US_CODIGO", "1"}, {"AE_ACTIVO", "S"}}},
        {"establecimiento sin nombre",
         catalogos->cdsEstablecimientos(),
         {{"ES_CODIGO", "GDL"}, {"ES_ELEMENT", "   "}},
         eventos_reglas::kNombreVacio,
         {}},
        {"establecimiento sin código",
         catalogos->cdsEstablecimientos(),
         {{"ES_CODIGO", ""}, {"ES_ELEMENT", "Planta Guadalajara"}},
         "El Código No Puede Quedar Vacío",
         {}},
        {"establecimiento",
         catalogos->cdsEstablecimientos(),
         {{"ES_CODIGO", "GDL"}, {"ES_ELEMENT", "Planta Guadalajara"}},
         nullptr,
         {{"ES_ACTIVO", "S"}}},
        {"póliza de nombre en blanco",
         catalogos->cdsTiposPoliza(),
         {{"PT_CODIGO", "BLANCO"}, {"PT_NOMBRE", " "}, {"PT_REPORTE", "4"}},
         nullptr,
         {}},
        {"póliza sin nombre",
         catalogos->cdsTiposPoliza(),
         {{"PT_CODIGO", "VACIO"}, {"PT_NOMBRE", ""}, {"PT_REPORTE", "4"}},
         eventos_reglas::kPolizaSinNombre,
         {}},
        {"póliza de formato 0",
         catalogos->cdsTiposPoliza(),
         {{"PT_CODIGO", "CERO"}, {"PT_NOMBRE", "Cero"}, {"PT_REPORTE", "0"}},
         eventos_reglas::kPolizaSinFormato,
         {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Several cases share a data set, so this is also called on one that is already connected.
        c.ds.conectar();
        c.ds.append();
        fija(c.ds, c.valores);
        EXPECT_EQ(posteo(c.ds), c.error ? QString::fromUtf8(c.error) : QString());
        if (c.error == nullptr) {
            for (const auto &[campo, valor] : c.despues) {
                // Looks the row up by its own key, which also shows that it can be found under the
                // key it was posted with.
                ASSERT_TRUE(c.ds.locate(c.ds.lookupKeyField(),
                                        OleVariant(c.ds.field(c.ds.lookupKeyField()).asString())));
                EXPECT_EQ(c.ds.field(QString::fromLatin1(campo)).asString(), QString::fromUtf8(valor))
                    << campo;
            }
        }
    }
    // Events, rules and gatehouse rules wrote each post at once; the establishment and the journal
    // type wait for their write.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EV_FEC_CON FROM EVENTO WHERE EV_CODIGO = 'NUEVO'")),
              QStringLiteral("N"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM CAFREGLA WHERE CL_CODIGO = 9")),
              QStringLiteral("1"));
    // One change is pending, the accepted "GDL"; the two refused establishments left nothing
    // behind.
    EXPECT_EQ(catalogos->cdsEstablecimientos().changeCount(), 1);
    catalogos->cdsEstablecimientos().enviar();
    catalogos->cdsTiposPoliza().enviar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT ES_ELEMENT FROM ESTABLEC WHERE ES_CODIGO = 'GDL'")),
              QStringLiteral("Planta Guadalajara"));
    // The blank name reaches the table as it was typed, one space, not trimmed or turned into
    // null.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PT_NOMBRE FROM POL_TIPO WHERE PT_CODIGO = 'BLANCO'")),
              QStringLiteral(" "));
}

// Deleting an establishment reaches the server at once, as every other catalogue's deletion does.
TEST_F(FoliosEventosClienteTest, anEstablishmentDeletionIsSentAtOnce)
{
    VelaLookupDataSet &s = catalogos->cdsEstablecimientos();
    s.conectar();
    // Two rows at the start, so after the deletion the query without a condition can only give the
    // name of the one that stays.
    ASSERT_EQ(s.recordCount(), 2);
    ASSERT_TRUE(s.locate(QStringLiteral("ES_CODIGO"), OleVariant(QStringLiteral("MTY"))));
    s.deleteRecord();
    EXPECT_EQ(s.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM ESTABLEC")), QStringLiteral("1"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT ES_ELEMENT FROM ESTABLEC")),
              QString::fromUtf8("Planta Querétaro"));
}

// An event's payroll type must share a confidentiality level with the user's, unless either has
// none; the stored value is not checked again, and a refused value leaves the old one.
TEST_F(FoliosEventosClienteTest, anEventsPayrollTypeFollowsTheUsersConfidentiality)
{
    VelaLookupDataSet tipos;
    // Type 1 has no level, type 2 has A and B, type 3 has C.
    llenaTiposPeriodoPrueba(tipos, {{1, ""}, {2, "A,B"}, {3, "C"}});
    // The session gets a pointer to this data set, not a copy, so the level changed further down
    // is seen by the check.
    fijaSesionEventosReglas(*catalogos, {.tiposPeriodo = [&tipos] { return &tipos; }});
    const QString antes = VelaClientDataSet::globales().nivelesConfidencialidad;
    // The user's levels are a static global. The guard puts them back on any way out, including an
    // ASSERT that ends the test early.
    const auto restaura = qScopeGuard([&] { VelaClientDataSet::globales().nivelesConfidencialidad = antes; });
    VelaLookupDataSet &e = catalogos->cdsEventos();
    e.conectar();
    ASSERT_TRUE(e.locate(QStringLiteral("EV_CODIGO"), OleVariant(QStringLiteral("CAMNOM"))));
    // The last part of the test counts on this stored value being 1.
    ASSERT_EQ(e.field(QStringLiteral("EV_TIPNOM")).asInteger(), 1);
    // "C,D" and type 3 share C, so it is accepted; "B" and type 3 share nothing, so it is refused.
    // An empty user list accepts type 3, and type 1 accepts even "X" because it has no level.
    const struct
    {
        const char *usuario;
        int tipo;
        bool acepta;
    } casos[] = {
        {"B", 2, true}, {"B", 3, false}, {"", 3, true}, {"C,D", 3, true}, {"A", 1, true}, {"X", 1, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(QLatin1String(c.usuario)).arg(c.tipo).toStdString());
        VelaClientDataSet::globales().nivelesConfidencialidad = QString::fromLatin1(c.usuario);
        e.edit();
        QString error;
        try {
            // The refusal comes when the field is set, before any post, so the try surrounds the
            // assignment.
            e.field(QStringLiteral("EV_NOMTIPO")).setAsInteger(c.tipo);
        } catch (const DataSetError &x) {
            error = x.message();
        }
        EXPECT_EQ(error.isEmpty(), c.acepta) << error.toStdString();
        if (!c.acepta) {
            // The message names the type by its text in the fixed list and ends with a space after
            // the quote.
            EXPECT_EQ(error, QStringLiteral("No es posible asignar el tipo de nómina: '%1' ")
                                 .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, c.tipo)));
            // The old value here is null, and the refused one did not replace it.
            EXPECT_TRUE(e.field(QStringLiteral("EV_NOMTIPO")).isNull());
        }
        // Puts the field back to its stored value, so each case starts alike.
        e.cancel();
    }
    // The stored payroll type is not checked again, even when the user may not choose it now.
    tipos.locate(QStringLiteral("TP_TIPO"), OleVariant(1));
    // Type 1 now needs level Z and the user has B. Choosing it afresh would be refused, yet
    // setting the value already stored must pass.
    tipos.edit();
    tipos.field(QStringLiteral("TP_NIVEL0")).setAsString(QStringLiteral("Z"));
    tipos.post();
    VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("B");
    e.edit();
    EXPECT_NO_THROW(e.field(QStringLiteral("EV_TIPNOM")).setAsInteger(1));
    // Type 3 differs from the stored value, so it is checked and refused, and the field stays at
    // 1.
    EXPECT_THROW(e.field(QStringLiteral("EV_TIPNOM")).setAsInteger(3), DataSetError);
    EXPECT_EQ(e.field(QStringLiteral("EV_TIPNOM")).asInteger(), 1);
    e.cancel();
}

// The folios' dialog: its order page edits the list, OK writes it with the series, a refused post
// or a refused row leaves the dialog in edit with what was typed (the data set is not fetched
// again over it), and Cancel after reordering leaves the stored order alone.
TEST_F(FoliosEventosClienteTest, folioDialogOrderAndRefusals)
{
    // Takes the place of the field picker: each add gets the same "Turno", which lets a second add
    // try a repeated field.
    fijaEligeCampoFolios(*catalogos, [](int entidad) -> std::optional<OrdenFolio> {
        EXPECT_EQ(entidad, 50);
        return OrdenFolio{QStringLiteral("COLABORA.CB_TURNO"), QStringLiteral("Turno"), 0};
    });
    VelaLookupDataSet &f = catalogos->cdsFolios();
    f.conectar();
    ASSERT_TRUE(f.locate(QStringLiteral("FL_CODIGO"), OleVariant(1)));
    // Kept from before the dialog opens, to compare with after the Cancel.
    const QStringList original = ordenEnServidor(1);
    abre(f, false, [&](EditaTabla &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Folios de Recibos"));
        EXPECT_EQ(d.indexDerechos(), 146);
        auto *lista = d.findChild<QListWidget *>(QStringLiteral("LbOrden"));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->count(), 3);
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Planta"));
        d.paginas()->setCurrentIndex(1);
        testing::capturaSiSePide(&d, QStringLiteral("catalogos_folios_orden"));
        d.paginas()->setCurrentIndex(2);
        testing::capturaSiSePide(&d, QStringLiteral("catalogos_folios_filtros"));
        // Back to the order page, where the buttons used next are.
        d.paginas()->setCurrentIndex(1);
        // Down, descending, added, then Cancel: nothing of it stays.
        d.findChild<QPushButton *>(QStringLiteral("BBajaOrden"))->click();
        // The test did not call edit(): moving a row of the list is enough to put the dialog in
        // edit.
        EXPECT_TRUE(d.editando());
        d.findChild<QRadioButton *>(QStringLiteral("Descendente"))->click();
        d.findChild<QPushButton *>(QStringLiteral("BAgregaOrden"))->click();
        EXPECT_EQ(lista->count(), 4);
        d.findChild<QPushButton *>(QStringLiteral("BAgregaOrden"))->click();
        EXPECT_EQ(lista->count(), 4); // the same field is not added twice
        // This Cancel ends the edit and reloads the list from the stored order; the dialog stays
        // open for the second half of the scenario.
        d.cancelar()->click();
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(lista->count(), 3);
        EXPECT_EQ(lista->item(1)->text(), QStringLiteral("Apellido paterno"));
        EXPECT_EQ(ordenEnServidor(1), original);

        // Down, descending, the turn added and the first removed, then OK.
        lista->setCurrentRow(0);
        // From Planta, Apellido paterno, Número de empleado: Planta goes down to the second place
        // and stays selected, so it is the row made descending. Turno is added at the end and
        // removing row 0 takes Apellido paterno away. What is left is Planta "S", Número de
        // empleado "N" and Turno "N", at positions 0 to 2.
        d.findChild<QPushButton *>(QStringLiteral("BBajaOrden"))->click();
        d.findChild<QRadioButton *>(QStringLiteral("Descendente"))->click();
        d.findChild<QPushButton *>(QStringLiteral("BAgregaOrden"))->click();
        lista->setCurrentRow(0);
        d.findChild<QPushButton *>(QStringLiteral("BBorraOrden"))->click();
        // No answer is queued because OK should raise no box; if one appears, its message is
        // printed with the failure.
        DialogScript cajas;
        d.ok()->click();
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? "" : cajas.shown()[0].mensaje.toStdString());
        EXPECT_FALSE(d.editando());
        // The stored positions start again from 0 after the removal, with no gap where the first
        // row was.
        EXPECT_EQ(ordenEnServidor(1),
                  (QStringList{QStringLiteral("0=Planta/S"), QStringLiteral("1=Número de empleado/N"),
                               QStringLiteral("2=Turno/N")}));
    });

    // Repeated receipts without a denomination: the message, still in edit with the typed text.
    abre(f, true, [&](EditaTabla &d) {
        EXPECT_EQ(f.field(QStringLiteral("FL_CODIGO")).asInteger(), 3);
        // The denomination can be typed only while receipts are repeated: it is shut with the
        // default "N" and opens as soon as the field becomes "S".
        EXPECT_FALSE(d.control(QStringLiteral("FL_MONEDA"))->isEnabled());
        tablasEscribe(d.control(QStringLiteral("FL_DESCRIP")), QString::fromUtf8("Finiquitos de Querétaro"));
        f.field(QStringLiteral("FL_REPITE")).setAsString(QStringLiteral("S"));
        EXPECT_TRUE(d.control(QStringLiteral("FL_MONEDA"))->isEnabled());
        {
            // The block ends this script before the next one is made, so each box is counted by
            // the script meant for it.
            DialogScript cajas;
            cajas.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(folios::kMonedaCero));
        }
        EXPECT_TRUE(d.editando());
        // The typed description is still in the row, which a new fetch or a cancel would have
        // lost.
        EXPECT_EQ(f.field(QStringLiteral("FL_DESCRIP")).asString(),
                  QString::fromUtf8("Finiquitos de Querétaro"));
        testing::capturaSiSePide(&d, QStringLiteral("catalogos_folios_moneda"));

        // A series number that exists: the server refuses the row; the dialog stays on it.
        f.field(QStringLiteral("FL_REPITE")).setAsString(QStringLiteral("N"));
        // With the repeat flag back to "N" the denomination no longer stops the post, so the row
        // reaches the server and the repeated number 2 is the one thing wrong with it.
        tablasEscribe(d.control(QStringLiteral("FL_CODIGO")), QStringLiteral("2"));
        {
            DialogScript rechazo;
            rechazo.answer(mrOk);
            d.ok()->click();
            ASSERT_EQ(rechazo.shown().size(), 1u);
            EXPECT_EQ(rechazo.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        }
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(f.field(QStringLiteral("FL_DESCRIP")).asString(),
                  QString::fromUtf8("Finiquitos de Querétaro"));
        // The row is still the new one, with the number typed; the dialog has not moved to the
        // stored series 2.
        EXPECT_EQ(f.field(QStringLiteral("FL_CODIGO")).asInteger(), 2);
        testing::capturaSiSePide(&d, QStringLiteral("catalogos_folios_rechazo"));
    });
    // Series 2 keeps its own description, so the refused insert did not overwrite it.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT FL_DESCRIP FROM FOLIO_REC WHERE FL_CODIGO = 2")),
              QString::fromUtf8("Nómina especial (aguinaldo)"));
}

// The dialogs of gatehouse rules, establishments and journal types: caption and rights entry, the
// lookups they offer, and bad input answered with its message while the typed values stay.
TEST_F(FoliosEventosClienteTest, dialogsRefuseBadInputAndKeepIt)
{
    // Each case types values that lack one thing the post requires: the number of the rule, the
    // name of the establishment, the format of the journal type. The null lookup of the last case
    // skips the lookup check.
    const struct
    {
        const char *caso;
        VelaLookupDataSet &ds;
        const char *caption;
        int derecho;
        const char *lookup; // the field whose lookup is checked
        const char *lookupDe;
        std::initializer_list<std::pair<const char *, const char *>> teclea;
        const char *error;
        const char *captura;
    } casos[] = {
        {"regla de caseta",
         catalogos->cdsAccReglas(),
         "Reglas de Caseta",
         406,
         "QU_CODIGO",
         "cdsCondiciones",
         {{"AE_LETRERO", "Sin número"}},
         "El Código No Puede Quedar Vacío",
         "catalogos_reglas_caseta"},
        {"establecimiento",
         catalogos->cdsEstablecimientos(),
         "Establecimiento",
         620,
         "ES_ENTIDAD",
         "cdsEstado",
         {{"ES_CODIGO", "GDL"}, {"ES_CIUDAD", "Zapopan"}},
         eventos_reglas::kNombreVacio,
         "catalogos_establecimiento"},
        {"tipo de póliza",
         catalogos->cdsTiposPoliza(),
         "Tipo de Póliza",
         507,
         nullptr,
         nullptr,
         {{"PT_CODIGO", "AGUIN"}, {"PT_NOMBRE", "Aguinaldo"}},
         eventos_reglas::kPolizaSinFormato,
         "catalogos_tipo_poliza"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.ds.conectar();
        // Counted before the add, to show at the end that the refused row did not stay in the
        // client.
        const int filas = c.ds.recordCount();
        abre(c.ds, true, [&](EditaTabla &d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.indexDerechos(), c.derecho);
            if (c.lookup != nullptr) {
                auto *k = qobject_cast<VelaDBKeyLookup *>(d.control(QString::fromLatin1(c.lookup)));
                ASSERT_NE(k, nullptr);
                // The states belong to the tables' module and the conditions to the catalogues'
                // own, so the expected data set comes from a different module for "ES_ENTIDAD".
                EXPECT_EQ(k->lookupDataset(), c.lookup == QLatin1String("ES_ENTIDAD")
                                                  ? dm->lookup(QStringLiteral("cdsEstado"))
                                                  : catalogos->lookup(QString::fromLatin1(c.lookupDe)));
            }
            for (const auto &[campo, texto] : c.teclea) {
                // Typed into the controls, so the comparison after the refusal covers the way from
                // control to field as well.
                tablasEscribe(d.control(QString::fromLatin1(campo)), QString::fromUtf8(texto));
            }
            DialogScript cajas;
            cajas.answer(mrOk);
            d.ok()->click();
            // One box for one OK: the check stops the save at its first message.
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.error));
            EXPECT_TRUE(d.editando());
            for (const auto &[campo, texto] : c.teclea) {
                EXPECT_EQ(c.ds.field(QString::fromLatin1(campo)).asString(), QString::fromUtf8(texto))
                    << campo;
            }
            testing::capturaSiSePide(&d, QString::fromLatin1(c.captura));
        });
        // Closing cancelled the row, so neither a row nor a pending change is left for the next
        // case.
        EXPECT_EQ(c.ds.recordCount(), filas);
        EXPECT_EQ(c.ds.changeCount(), 0);
    }
}

} // namespace cardo

namespace cardo {

// Each data set asks its own rights entry; the establishments ask none of their own (their dialog
// and the server use entry 620).
TEST(FoliosEventosDerechos, eachDataSetAsksItsEntry)
{
    // Filled by the lambda below. It is declared before the data module and therefore outlives it.
    std::vector<std::pair<int, int>> preguntas;
    ContextoCatalogos contexto;
    contexto.tieneDerecho = [&preguntas](int indice, int bit) {
        preguntas.emplace_back(indice, bit);
        // Granting a single entry shows that the result of getRights is the answer given here and
        // not a fixed value.
        return indice == 406;
    };
    DmCatalogos dm(std::move(contexto));
    // The order of the folios asks the entry of the folios, 146. The establishments have the right
    // with no question asked, although this context refuses everything but 406.
    const struct
    {
        VelaLookupDataSet *ds;
        int derecho; // 0: none asked
        bool tiene;
    } casos[] = {
        {&dm.cdsFolios(), 146, false},        {&dm.cdsOrdFolios(), 146, false},
        {&dm.cdsEventos(), 152, false},       {&dm.cdsReglas(), 245, false},
        {&dm.cdsAccReglas(), 406, true},      {&dm.cdsTiposPoliza(), 507, false},
        {&dm.cdsEstablecimientos(), 0, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ds->name().toStdString());
        // Cleared for each case, so the comparison covers the questions of one call alone.
        preguntas.clear();
        EXPECT_EQ(c.ds->getRights(8), c.tiene);
        using Preguntas = std::vector<std::pair<int, int>>;
        // Exactly one question is expected, with the 8 handed on unchanged: for the events it is
        // the pair 152 and 8.
        const Preguntas esperadas = c.derecho == 0 ? Preguntas{} : Preguntas{{c.derecho, 8}};
        EXPECT_EQ(preguntas, esperadas);
    }
}

} // namespace cardo
