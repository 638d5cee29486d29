#include "catalogos/valuacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/pantallas_valuacion.h"
#include "catalogos/widgets/valuacion_dialogos.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "ui/data/vela_db_key_combo.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/dm_tablas.h"
#include "tablas/tests/tablas_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cardo {

// The job valuation against the stand-in: a released template (1, five subfactors) takes
// valuations and refuses changes to its catalogues, one in design (2) the other way round; a
// valuation is added, answered, totalled, graded, saved and read back; a copy is saved as a new
// valuation.
class ValuacionTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        // The valuations take the session's default date and user.
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        // The default date of a new valuation. It comes back as 2027-07-01 in the saved row and as
        // 01/Jul/27 in the message about a duplicate.
        cc.fechaDefault = [] { return DateTime::encodeDate(2027, 7, 1); };
        cc.usuarioActivo = [] {
            InfoUsuario u;
            u.codigo = 1;
            u.nombre = QStringLiteral("Administrador");
            return u;
        };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        // The grade table that the demo's templates name (90): grade 1 from 0.01 points, 2 from 150,
        // 3 from 250 and so on.
        const QString inicio = QStringLiteral("2020-01-01");
        sqlExec(demo(), QStringLiteral("INSERT INTO NUMERICA (NU_CODIGO, NU_DESCRIP) VALUES (90, 'Grados')"));
        sqlExec(
            demo(),
            QStringLiteral("INSERT INTO TART80 (NU_CODIGO, TI_INICIO, TI_DESCRIP) VALUES (90, ?, 'Grados')"),
            {inicio});
        // Each pair is the lower limit of a bracket and its grade, stored in A80_LI and A80_CUOTA.
        // The amount looked up for some points is thus the grade: 165 lies between 150 and 250 and
        // gives 2. The rows must repeat the code and start date of the TART80 row above.
        for (const auto &[limite, grado] :
             {std::pair{0.01, 1}, std::pair{150.0, 2}, std::pair{250.0, 3}, std::pair{350.0, 4}}) {
            sqlExec(demo(),
                    QStringLiteral(
                        "INSERT INTO ART_80 (NU_CODIGO, TI_INICIO, A80_LI, A80_CUOTA, A80_TASA) VALUES "
                        "(90, ?, ?, ?, 0)"),
                    {inicio, limite, grado});
        }
        EstadoValuacion &e = ValuacionCatalogos::estado(*catalogos);
        // Appends to what is there, so notices pile up over a test. One that checks the list
        // clears it just before the call it looks at.
        e.setDataChange = [this](const std::vector<int> &entidades) {
            avisos.insert(avisos.end(), entidades.begin(), entidades.end());
        };
        // Joins two modules: the valuation asks for a bracket, and the tables module of the base
        // fixture answers from the rows inserted above.
        e.cuotaNumerica = [this](int numerica, DateTime fecha, double valor) {
            return dm->getNumericaCuota(numerica, fecha, valor);
        };
        // Opens nothing and notes the name, so that the plain tests can check that an edit was
        // asked for without a dialog blocking them.
        catalogos->abreEdicion = [this](const QString &dataSet) { abiertos << dataSet; };
    }
    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    void listaDe(int plantilla)
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Plantilla"), plantilla);
        ValuacionCatalogos::refrescarValuacion(*catalogos, p);
    }
    // Answers the subfactor of the order number with a level (0 clears the answer).
    void contesta(int subfactor, int nivel)
    {
        // Only the level is written here; the points are the module's work when the answer is
        // stored. The cursor stays on the answered row, so a test can read its VT_PUNTOS straight
        // after the call.
        VelaClientDataSet &puntos = catalogos->cdsValPuntos();
        ASSERT_TRUE(puntos.locate(QStringLiteral("VT_ORDEN"), OleVariant(subfactor)));
        puntos.edit();
        campo(puntos, "VT_CUAL").setAsInteger(nivel);
        puntos.post();
    }

    std::vector<int> avisos;
    QStringList abiertos;
};

TEST_F(ValuacionTest, plantillaEnDisenoOLiberadaEnClienteYServidor)
{
    // diseno picks which of the two questions is put. An empty message means that the answer must
    // be yes and the text stay empty. The action is worked into the sentence, as in Agregar for
    // template 1 and Cambiar Orden for 99.
    const struct
    {
        int plantilla;
        bool diseno;
        const char *accion;
        const char *mensaje;
    } casos[] = {
        {1, true, "Agregar", "No se Puede Agregar a una Plantilla que No este en Diseño"},
        {2, true, "Borrar", ""},
        {1, false, "Modificar", ""},
        {2, false, "Copiar Puesto", "No se Puede Copiar Puesto a una Plantilla que No este Liberada"},
        {99, true, "Cambiar Orden", "No se Puede Cambiar Orden a una Plantilla que No este en Diseño"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plantilla);
        QString mensaje;
        const QString accion = QString::fromLatin1(c.accion);
        const bool si = c.diseno
                            ? ValuacionCatalogos::plantillaEnDiseno(*catalogos, c.plantilla, mensaje, accion)
                            : ValuacionCatalogos::plantillaLiberada(*catalogos, c.plantilla, mensaje, accion);
        EXPECT_EQ(si, *c.mensaje == '\0');
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
    }

    // The server refuses a level for the released template whatever the client asked, and the
    // typed row stays pending.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    VelaLookupDataSet &s = catalogos->cdsSubfactores();
    // The subfactors are read before the levels because the levels belong to the current
    // subfactor. After this refresh that is the first one, and the count taken from VALNIVEL below
    // asks for the same VS_ORDEN = 1.
    s.refrescar();
    ASSERT_EQ(s.recordCount(), 5);
    VelaLookupDataSet &n = catalogos->cdsValNiveles();
    n.refrescar();
    ASSERT_EQ(n.recordCount(), 3);
    n.append();
    // setText takes the value as typed input, and doc is stored as DOC, as checked below; the
    // other fields get their values directly.
    campo(n, "VN_CODIGO").setText(QStringLiteral("doc"));
    campo(n, "VN_NOMBRE").setAsString(QStringLiteral("Doctorado"));
    campo(n, "VN_PUNTOS").setAsFloat(120);
    try {
        n.enviar();
        FAIL() << "la plantilla liberada aceptó un nivel";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("No se Puede Agregar a una Plantilla que No este en Diseño"));
    }
    EXPECT_EQ(n.changeCount(), 1);
    EXPECT_EQ(campo(n, "VN_CODIGO").asString(), QStringLiteral("DOC"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM VALNIVEL WHERE VL_CODIGO = 1 AND VS_ORDEN = 1")),
              QStringList{QStringLiteral("3")});
    // Drops the refused row. It is still a pending change and would otherwise stay in the data set
    // for the next send.
    n.cancelUpdates();

    // The template in design takes a factor with the next number the server gives; a
    // valuation of it is refused.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 2);
    VelaLookupDataSet &f = catalogos->cdsValFactores();
    f.refrescar();
    ASSERT_EQ(f.recordCount(), 1);
    f.append();
    campo(f, "VF_CODIGO").setText(QStringLiteral("com"));
    campo(f, "VF_NOMBRE").setAsString(QStringLiteral("Comunicación"));
    f.enviar();
    EXPECT_EQ(f.changeCount(), 0);
    EXPECT_EQ(campo(f, "VF_ORDEN").asInteger(), 2);
    EXPECT_EQ(
        filas(QStringLiteral("SELECT VF_ORDEN || ':' || VF_CODIGO FROM VALFACTOR WHERE VL_CODIGO = 2 ORDER "
                             "BY VF_ORDEN")),
        (QStringList{QStringLiteral("1:LID"), QStringLiteral("2:COM")}));
    int errores = 0;
    int folio = 0;
    listaDe(2);
    VelaClientDataSet &v = catalogos->cdsValuaciones();
    v.append();
    campo(v, "PU_CODIGO").setAsString(QStringLiteral("CHO"));
    // post() only stores the row on the client, which makes it part of the delta. The test then
    // hands that delta to the server itself, so it is the server's own check of the template that
    // has to refuse it.
    v.post();
    EXPECT_THROW(catalogos->servidorCatalogos().agregaValuacion(catalogos->empresa(), v.deltaNull(), errores,
                                                                folio, 2),
                 Error);
    v.cancelUpdates();

    // A released template with valuations does not go back to design.
    DialogScript cajas;
    cajas.answer(mrOk);
    VelaLookupDataSet &p = catalogos->cdsValPlantilla();
    ASSERT_TRUE(p.locate(QStringLiteral("VL_CODIGO"), OleVariant(1)));
    // Status 0 is a template in design and 1 a released one. Here enviar() does not throw: the
    // refusal arrives as a box, so its answer has to be queued first, and the table must still
    // hold 1.
    p.edit();
    campo(p, "VL_STATUS").setAsInteger(0);
    p.enviar();
    EXPECT_EQ(filas(QStringLiteral("SELECT VL_STATUS FROM VALPLANT WHERE VL_CODIGO = 1")),
              QStringList{QStringLiteral("1")});
    ASSERT_FALSE(cajas.shown().empty());
    EXPECT_TRUE(cajas.shown()[0].mensaje.contains(
        QString::fromUtf8("No se puede poner en diseño, porque ya existen valuaciones hechas")));
}

TEST_F(ValuacionTest, valuacionAgregadaContestadaTotalizadaYCalificada)
{
    DialogScript cajas;
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    listaDe(1);
    VelaClientDataSet &v = catalogos->cdsValuaciones();
    ASSERT_EQ(v.recordCount(), 2);
    // The new row takes its template from the active one and starts with status 0, which is why
    // the template has to be set before the append.
    v.append();
    campo(v, "PU_CODIGO").setAsString(QStringLiteral("CHO"));
    EXPECT_EQ(campo(v, "VL_CODIGO").asInteger(), 1);
    EXPECT_EQ(campo(v, "VP_STATUS").asInteger(), 0);
    VelaParams alta;
    // Folio 0 asks for a new valuation; the copy test passes the folio of its source here instead.
    alta.addInteger(QStringLiteral("Folio"), 0);
    alta.addInteger(QStringLiteral("Plantilla"), 1);
    // Throws away the notices of the steps before, so that the list compared below holds those of
    // this call alone.
    avisos.clear();
    ValuacionCatalogos::agregaCopiaValuacion(*catalogos, alta);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsValuaciones")});
    EXPECT_EQ(avisos, std::vector<int>{ValuacionCatalogos::kEntidadValuaciones});
    // The row the user appended holds the server's folio, and one open answer per subfactor.
    EXPECT_EQ(v.changeCount(), 0);
    // The list had two valuations, and the server numbers the new one 3. The client row must take
    // that folio over with no change left pending, or a later send would add it a second time.
    EXPECT_EQ(campo(v, "VP_FOLIO").asInteger(), 3);
    EXPECT_EQ(campo(v, "PU_CODIGO").asString(), QStringLiteral("CHO"));
    VelaClientDataSet &puntos = catalogos->cdsValPuntos();
    ASSERT_EQ(puntos.recordCount(), 5);

    // Each answer takes its level's points; a cleared answer counts no more.
    contesta(1, 2);
    // Storing an answer also puts the valuation itself in edit. That is how the single v.enviar()
    // further down has something to send for both data sets.
    EXPECT_EQ(v.state(), DataSetState::Edit);
    contesta(2, 3);
    contesta(3, 2);
    contesta(4, 1);
    EXPECT_DOUBLE_EQ(campo(puntos, "VT_PUNTOS").asFloat(), 20);
    // Level 0 takes the 20 points back. The totals then count three answers, 45 + 70 + 50 = 165,
    // and not four with 185.
    contesta(4, 0);
    EXPECT_DOUBLE_EQ(campo(puntos, "VT_PUNTOS").asFloat(), 0);
    const ValuacionCatalogos::Totales t = ValuacionCatalogos::obtieneTotales(*catalogos);
    EXPECT_DOUBLE_EQ(t.puntos, 45 + 70 + 50);
    EXPECT_EQ(t.respuestas, 3);
    // 165 points fall in the grade table's second bracket (150 and over).
    ASSERT_TRUE(ValuacionCatalogos::recalculaGrado(*catalogos, t.puntos));
    EXPECT_EQ(campo(v, "VP_GRADO").asInteger(), 2);

    // One send saves the valuation and its answers, so neither data set may have changes left. The
    // total of 165 and the three answers are in the row after it, though the test did not write
    // them there.
    v.enviar();
    EXPECT_EQ(v.changeCount(), 0);
    EXPECT_EQ(puntos.changeCount(), 0);
    EXPECT_DOUBLE_EQ(campo(v, "VP_PUNTOS").asFloat(), 165);
    EXPECT_EQ(campo(v, "VP_NUM_FIN").asInteger(), 3);
    // filas gives one string per row, its columns joined by a bar.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT PU_CODIGO, VP_FECHA, VP_PUNTOS, VP_NUM_FIN, VP_GRADO FROM VALUACION "
                             "WHERE VP_FOLIO = 3")),
        QStringList{QStringLiteral("CHO|2027-07-01|165|3|2")});

    // Read again, the valuation and its answers are as saved.
    listaDe(1);
    ASSERT_EQ(v.recordCount(), 3);
    ASSERT_TRUE(v.locate(QStringLiteral("VP_FOLIO"), OleVariant(3)));
    // The answers belong to the current valuation, so they are read again after the locate; before
    // it they would be those of another folio.
    puntos.refrescar();
    QStringList cuales;
    for (int i = 0; i < puntos.recordCount(); ++i) {
        // cellAt reads the value in row i without moving the cursor. The three answers come back
        // as 2,3,2 and the two open questions as 0.
        cuales << QString::number(campo(puntos, "VT_CUAL").cellAt(i).asInteger());
    }
    EXPECT_EQ(cuales.join(u','), QStringLiteral("2,3,2,0,0"));

    // A second valuation of the position on the same date is refused with the row's message.
    cajas.answer(mrOk);
    v.append();
    campo(v, "PU_CODIGO").setAsString(QStringLiteral("CHO"));
    // Emptied because the first valuation left its request in the list. It has to stay empty now:
    // no edit form is opened for a valuation that was refused.
    abiertos.clear();
    ValuacionCatalogos::agregaCopiaValuacion(*catalogos, alta);
    EXPECT_TRUE(abiertos.isEmpty());
    ASSERT_FALSE(cajas.shown().empty());
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8("¡ Valuación ya Registrada con el Puesto: CHO y Fecha: 01/Jul/27 !"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM VALUACION")), QStringList{QStringLiteral("3")});
}

TEST_F(ValuacionTest, copiaEditadaYGrabadaComoNueva)
{
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    listaDe(1);
    VelaClientDataSet &v = catalogos->cdsValuaciones();
    // Folio 1 is the valuation to copy, and the parameters name it again. The append that follows
    // moves the cursor away from it, so the current row cannot tell the source.
    ASSERT_TRUE(v.locate(QStringLiteral("VP_FOLIO"), OleVariant(1)));
    // The copy dialog of the screen appends a scratch row for the new position and date.
    v.append();
    campo(v, "PU_CODIGO").setAsString(QStringLiteral("GER"));
    VelaParams copia;
    copia.addInteger(QStringLiteral("Folio"), 1);
    copia.addInteger(QStringLiteral("Plantilla"), 1);
    copia.addString(QStringLiteral("Puesto"), QStringLiteral("GER"));
    copia.addDate(QStringLiteral("Fecha"), DateTime::encodeDate(2027, 8, 1));
    copia.addInteger(QStringLiteral("Usuario"), 1);
    EstadoValuacion &e = ValuacionCatalogos::estado(*catalogos);
    // Set to false first, so that the true found after the call must come from the call.
    e.agregandoVal = false;
    ValuacionCatalogos::agregaCopiaValuacion(*catalogos, copia);
    EXPECT_TRUE(e.agregandoVal);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsValuaciones")});
    // The scratch row is gone: the list holds the three valuations the server has.
    EXPECT_EQ(v.changeCount(), 0);
    ASSERT_EQ(v.recordCount(), 3);
    EXPECT_EQ(campo(v, "VP_FOLIO").asInteger(), 3);
    EXPECT_EQ(campo(v, "PU_CODIGO").asString(), QStringLiteral("GER"));
    EXPECT_EQ(campo(v, "VP_STATUS").asInteger(), 0);

    // A single answer of the copy changes, from level 1 to 3. That lifts its total from 250 to
    // 290, while folio 1 keeps its answers and its 250 points, which shows that the two share no
    // rows.
    contesta(5, 3);
    v.enviar();
    EXPECT_EQ(v.changeCount(), 0);
    EXPECT_EQ(
        filas(QStringLiteral("SELECT VP_FOLIO, GROUP_CONCAT(VT_CUAL, ',') FROM VALPUNTOS WHERE VP_FOLIO IN "
                             "(1, 3) GROUP BY VP_FOLIO ORDER BY VP_FOLIO")),
        (QStringList{QStringLiteral("1|2,3,2,3,1"), QStringLiteral("3|2,3,2,3,3")}));
    EXPECT_EQ(
        filas(QStringLiteral("SELECT VP_FOLIO, VP_PUNTOS FROM VALUACION WHERE VP_FOLIO IN (1, 3) ORDER BY "
                             "VP_FOLIO")),
        (QStringList{QStringLiteral("1|250"), QStringLiteral("3|290")}));
}

TEST_F(ValuacionTest, borrarYMoverEnPlantillaEnDisenoLlevaSusDependientes)
{
    // Template 2 gains a second subfactor with levels; moving it first carries the levels along,
    // deleting the first takes its levels and renumbers the rest.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO VALSUBFAC (VL_CODIGO, VS_ORDEN, VS_CODIGO, VS_NOMBRE, VF_ORDEN) "
                           "VALUES (2, 2, 'DEC', 'Toma de decisiones', 1)"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO VALNIVEL (VL_CODIGO, VS_ORDEN, VN_ORDEN, VN_CODIGO, VN_NOMBRE, "
                           "VN_PUNTOS) VALUES (2, 2, 1, 'D1', 'Operativas', 25)"));
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 2);
    VelaLookupDataSet &s = catalogos->cdsSubfactores();
    s.refrescar();
    ASSERT_TRUE(s.locate(QStringLiteral("VS_ORDEN"), OleVariant(2)));
    catalogos->subeBajaOrden(SubeBaja::eSubir, s, QStringLiteral("2"), QString());
    // Pairs levels with subfactors by their order number, the only link between them within a
    // template. If a move renumbered the subfactors and not the levels, DEC would appear here with
    // Q1,Q2.
    const QString niveles = QStringLiteral(
        "SELECT S.VS_CODIGO || ':' || GROUP_CONCAT(N.VN_CODIGO, ',') FROM VALSUBFAC S JOIN VALNIVEL N ON "
        "N.VL_CODIGO = S.VL_CODIGO AND N.VS_ORDEN = S.VS_ORDEN WHERE S.VL_CODIGO = 2 GROUP BY S.VS_ORDEN "
        "ORDER BY "
        "S.VS_ORDEN");
    EXPECT_EQ(filas(niveles), (QStringList{QStringLiteral("DEC:D1"), QStringLiteral("EQU:Q1,Q2")}));

    DialogScript cajas;
    cajas.answer(mrOk);
    // The move changed the order numbers on the server. They are read again so that order 1 is now
    // DEC, the subfactor to delete.
    s.refrescar();
    ASSERT_TRUE(s.locate(QStringLiteral("VS_ORDEN"), OleVariant(1)));
    s.borrar();
    EXPECT_EQ(filas(niveles), QStringList{QStringLiteral("EQU:Q1,Q2")});
    // The one left had order 2 and must now have 1: a deletion closes the gap.
    EXPECT_EQ(filas(QStringLiteral("SELECT VS_ORDEN FROM VALSUBFAC WHERE VL_CODIGO = 2")),
              QStringList{QStringLiteral("1")});

    // In the released template a move is refused by the server and nothing moves.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    s.refrescar();
    ASSERT_TRUE(s.locate(QStringLiteral("VS_ORDEN"), OleVariant(2)));
    // The error comes from the server, so the order of the five subfactors is read from the table
    // afterwards to show that it is unchanged.
    EXPECT_THROW(catalogos->subeBajaOrden(SubeBaja::eSubir, s, QStringLiteral("1"), QString()), Error);
    EXPECT_EQ(filas(QStringLiteral("SELECT GROUP_CONCAT(VS_CODIGO, ',') FROM VALSUBFAC WHERE VL_CODIGO = 1")),
              QStringList{QStringLiteral("ESC,EXP,SUP,MAN,FIS")});
}

// The step-by-step dialog: an existing valuation opens at its first open question, a level
// chosen there counts in the summary, and marking it finished with answers missing asks first.
class ValuacionDialogoTest : public ValuacionTest
{
protected:
    void SetUp() override
    {
        ValuacionTest::SetUp();
        // Needs the module, which the base SetUp creates. TearDown goes the other way and releases
        // the edit forms before the base fixture is taken down.
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        ValuacionTest::TearDown();
    }
};

TEST_F(ValuacionDialogoTest, abreEnLaPrimeraPreguntaAbiertaYTotalizaAlFinal)
{
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    listaDe(1);
    VelaClientDataSet &v = catalogos->cdsValuaciones();
    ASSERT_TRUE(v.locate(QStringLiteral("VP_FOLIO"), OleVariant(2)));
    DialogScript cajas;
    cajas.answer({mrCancel, mrCancel});
    ModalScript abre;
    // Queued before modificar(), which does not return while the dialog is open; the function runs
    // inside that call. The check of pendingAnswers afterwards shows that a dialog did appear,
    // since otherwise none of these expectations would have run.
    abre.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditCatValuaciones &>(form);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Valuación de Puesto"));
        // The operator's valuation answers 1, 2 and 4: it opens on the third subfactor.
        EXPECT_FALSE(d.enResumen());
        EXPECT_EQ(campo(catalogos->cdsValPuntos(), "VT_ORDEN").asInteger(), 3);
        EXPECT_TRUE(d.anterior()->isEnabled());
        // The entries are the open answer at index 0 and one for each of three levels, so index 3
        // is the third level.
        ASSERT_EQ(d.nivel()->count(), 4);
        EXPECT_EQ(d.nivel()->currentIndex(), 0);
        testing::capturaSiSePide(&d, QStringLiteral("valuacion_respuesta"));
        d.nivel()->setCurrentIndex(3);
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit d.nivel()->activated(3);
        EXPECT_DOUBLE_EQ(campo(catalogos->cdsValPuntos(), "VT_PUNTOS").asFloat(), 90);
        EXPECT_EQ(v.state(), DataSetState::Edit);
        // Three steps: from the third subfactor to the fourth, to the fifth, and on to the
        // summary. The fifth is left open, which is why the status question appears later.
        d.siguiente()->click();
        d.siguiente()->click();
        d.siguiente()->click();
        ASSERT_TRUE(d.enResumen());
        // The summary is the last page, with nowhere further to go.
        EXPECT_FALSE(d.siguiente()->isEnabled());
        // 45 + 15 + 90 + 45 over four answers.
        EXPECT_EQ(d.total()->text(), QLocale().toString(195.0, 'f', 2));
        EXPECT_EQ(d.respuestas()->text(), QStringLiteral("4"));
        d.status()->setCurrentIndex(1);
        // One subfactor is still open, so the dialog asks. The first queued Cancel declines, and
        // both the combo and VP_STATUS must be at 0 afterwards.
        emit d.status()->activated(1);
        ASSERT_GE(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("No se han terminado de evaluar todos los subfactores, ¿ Desea Continuar "
                                    "con el  Cambio de status ?"));
        EXPECT_EQ(d.status()->currentIndex(), 0);
        EXPECT_EQ(campo(v, "VP_STATUS").asInteger(), 0);
        d.recalculo()->click();
        testing::capturaSiSePide(&d, QStringLiteral("valuacion_resumen"));
        d.ok()->click();
        // Saving through the dialog leaves no pending change and takes the valuation out of edit.
        // The 195 points lie between 150 and 250, hence the grade 2 in the row read at the end.
        EXPECT_EQ(v.changeCount(), 0);
        EXPECT_EQ(v.state(), DataSetState::Browse);
        d.cancelar()->click();
    });
    v.modificar();
    EXPECT_EQ(abre.pendingAnswers(), 0);
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT VP_PUNTOS, VP_NUM_FIN, VP_STATUS, VP_GRADO FROM VALUACION WHERE VP_FOLIO = 2")),
              QStringList{QStringLiteral("195|4|0|2")});
}

// The factors screen of a released template refuses add and delete with the module's message and
// follows the template chosen above it; the valuations screen refuses every change of a template in
// design, sends the history asked for, and adds and copies valuations through its dialog, which
// refuses an empty position and leaves nothing pending.
TEST_F(ValuacionTest, lasPantallasRespetanElStatusDeLaPlantillaYAgreganOCopian)
{
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    // The form services are shared by the whole process. The guard clears them also when an ASSERT
    // leaves the test early, so that later tests do not inherit the right granted here.
    const auto limpia = qScopeGuard([] { ServiciosForma::limpia(); });
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    {
        // Built by name and without a parent widget, so the unique_ptr owns the screen. The cast
        // then checks that the name gives the expected class.
        std::unique_ptr<PantallaTabla> p(
            creaPantallaCatalogo(*catalogos, QStringLiteral("CatValFactores"), nullptr));
        auto *factores = dynamic_cast<PantallaValFactores *>(p.get());
        ASSERT_NE(factores, nullptr);
        ASSERT_TRUE(factores->doConnect());
        EXPECT_EQ(factores->plantilla()->valor(), 1);
        const int deLaUno = catalogos->cdsValFactores().recordCount();
        DialogScript cajas;
        // One answer for each refused action. The two messages differ in the verb alone, which
        // shows that each action passes its own name to the check.
        cajas.answer({mrOk, mrOk});
        factores->doInsert();
        factores->doDelete();
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("No se Puede Agregar a una Plantilla que No este en Diseño"));
        EXPECT_EQ(cajas.shown()[1].mensaje,
                  QString::fromUtf8("No se Puede Borrar a una Plantilla que No este en Diseño"));
        factores->plantilla()->setValor(2);
        // Setting the value from code is followed by the signal that the key is valid, which
        // stands for the user's choice. The screen then makes 2 the active template and reads its
        // factors.
        emit factores->plantilla()->validKey();
        EXPECT_EQ(ValuacionCatalogos::estado(*catalogos).plantillaActiva, 2);
        // Puts the cursor on template 2, so that VL_MAX_PTS below is read from the row the screen
        // should be showing.
        catalogos->cdsValPlantilla().locate(QStringLiteral("VL_CODIGO"), OleVariant(2));
        EXPECT_DOUBLE_EQ(factores->puntos()->value(),
                         catalogos->cdsValPlantilla().field(QStringLiteral("VL_MAX_PTS")).asFloat());
        EXPECT_EQ(
            catalogos->cdsValFactores().recordCount(),
            sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM VALFACTOR WHERE VL_CODIGO = 2")).toInt());
        // Template 1 had factors to show, so the count of template 2 is compared on a screen that
        // had really loaded something before.
        EXPECT_NE(deLaUno, 0);
    }
    // Template 2 is in design: no valuation changes.
    {
        std::unique_ptr<PantallaTabla> p(
            creaPantallaCatalogo(*catalogos, QStringLiteral("CatValuaciones"), nullptr));
        auto *valuaciones = dynamic_cast<PantallaValuaciones *>(p.get());
        ASSERT_NE(valuaciones, nullptr);
        ASSERT_TRUE(valuaciones->doConnect());
        DialogScript cajas;
        cajas.answer({mrOk, mrOk});
        valuaciones->doInsert();
        valuaciones->copiaValuacion();
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("No se Puede Agregar a una Plantilla que No este Liberada"));
        EXPECT_EQ(cajas.shown()[1].mensaje,
                  QString::fromUtf8("No se Puede Copiar Puesto a una Plantilla que No este Liberada"));
    }
    // Back to the released template before the next screen is created, since template 2, left
    // active above, refuses to add or copy.
    ValuacionCatalogos::setPlantillaActiva(*catalogos, 1);
    std::unique_ptr<PantallaTabla> p(
        creaPantallaCatalogo(*catalogos, QStringLiteral("CatValuaciones"), nullptr));
    auto *valuaciones = dynamic_cast<PantallaValuaciones *>(p.get());
    ASSERT_NE(valuaciones, nullptr);
    valuaciones->show();
    ASSERT_TRUE(valuaciones->doConnect());
    valuaciones->inicial()->setValue(DateTime::encodeDate(2000, 1, 1));
    // The third choice must reach the query as T in the Historial parameter. The early start date
    // widens the range, so that there are valuations to copy.
    valuaciones->historial()->setCurrentIndex(2);
    EXPECT_EQ(valuaciones->parametros()
                  .at(valuaciones->parametros().indexOf(QStringLiteral("Historial")))
                  .value.toString(),
              QStringLiteral("T"));
    VelaClientDataSet &v = catalogos->cdsValuaciones();
    const int antes = v.recordCount();
    ASSERT_GT(antes, 0);
    EXPECT_TRUE(valuaciones->copiar()->isEnabled());
    testing::capturaSiSePide(valuaciones, QStringLiteral("valuaciones_puesto"));
    // Asks the server each time it is called. The number taken next is the base for the counts
    // below: one more after the addition, two after the copy, and still two after the cancelled
    // dialog.
    const auto cuenta = [this] {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM VALUACION")).toInt();
    };
    const int enServidor = cuenta();
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            auto *dialogo = qobject_cast<AgregaCopiaVal *>(&d);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Crear Valuación de Puestos"));
            DialogScript cajas;
            cajas.answer(mrOk);
            // The first accept has no position yet: it shows the box and leaves the dialog open,
            // so that the same dialog can be accepted again once PU_CODIGO is filled.
            dialogo->accept();
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("El puesto no puede quedar vacío"));
            // Written to the data set, not to a control: the dialog works on the row appended to
            // cdsValuaciones, so this stands for the user's input.
            campo(v, "PU_CODIGO").setAsString(QStringLiteral("SUP"));
            testing::capturaSiSePide(dialogo, QStringLiteral("agrega_copia_val"));
            dialogo->accept();
        });
        valuaciones->doInsert();
    }
    EXPECT_EQ(cuenta(), enServidor + 1);
    // After a successful addition the edit form is asked for once. Here that request is just
    // noted, so no second dialog comes up.
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsValuaciones")});
    EXPECT_EQ(v.changeCount(), 0);
    // The copy of the current valuation to another position and date.
    ASSERT_TRUE(v.locate(QStringLiteral("VP_FOLIO"), OleVariant(1)));
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Copiar Valuación de Puestos"));
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("FolioOrigen"))->text(), QStringLiteral("1"));
            campo(v, "PU_CODIGO").setAsString(QStringLiteral("GER"));
            // A date of its own for the copy, since a position can have one valuation per date.
            campo(v, "VP_FECHA").setAsDateTime(DateTime::encodeDate(2027, 8, 1));
            qobject_cast<AgregaCopiaVal *>(&d)->accept();
        });
        valuaciones->copiaValuacion();
    }
    EXPECT_EQ(cuenta(), enServidor + 2);
    EXPECT_EQ(v.changeCount(), 0);
    // A dialog left with Cancel leaves no appended row behind.
    {
        ModalScript script;
        script.answer([](QDialog &d) { d.reject(); });
        valuaciones->doInsert();
    }
    EXPECT_EQ(v.changeCount(), 0);
    EXPECT_EQ(cuenta(), enServidor + 2);
}

} // namespace cardo
