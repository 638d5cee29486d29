/*
 * Runs the positions and employer registrations of the catalogs module end to end: a test edits
 * the client data sets or calls the list, assign and dialog routines, then reads the tables
 * straight from the server to see what was really written. The fixture registers callbacks that
 * record entity notices and plan refetches, and fixes today's date. The assign routines receive no
 * position code, so the current row of cdsPuestos decides whom they act on and must be set first.
 * Message boxes and modal dialogs are answered by scripts queued before the call that opens them.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/puestos.h"
#include "catalogos/registros_patronales.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/puestos_dialogos.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

namespace cardo {

// The positions and the employer registrations of the catalogs module against the stand-in
// server, with the entities told to the shell and the training-plan refetches written down.
class PuestosClienteTest : public TablasEndToEndTest
{
protected:
    // The base set-up has to run first, because the lines after it already dereference catalogos.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        // The callbacks capture this and write into the fixture's members, so they are valid only
        // as long as the fixture lives. llenaOtrasPer is left empty.
        PuestosCatalogos::setContexto(
            *catalogos, {.setDataChange = [this](const std::vector<int> &e) { avisos.push_back(e); },
                         .refrescaPlanCapacitacion = [this] { ++planes; },
                         .llenaOtrasPer = {}});
        // A fixed today makes the default date of a new premium predictable:
        // registrationWithPremiums expects 2027-06-15 both in the field and in the server's row.
        RegistrosPatronales::setHoy(*catalogos, [] { return QDate(2027, 6, 15); });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the catalogue editing is released before the base
        // class tears down what it was installed on.
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // Returns the first column of each row as text, read with its own query instead of through the
    // client data sets, so edits still pending in a client do not show. Tests that need several
    // columns join them in SQL with ||. No rows gives an empty list, whereas a COUNT(*) gives one
    // string such as "0".
    QStringList enServidor(const QString &sql)
    {
        QStringList filas;
        QSqlQuery q = sqlExec(demo(), sql);
        while (q.next()) {
            filas << q.value(0).toString();
        }
        return filas;
    }

    // Leaves the cursor of cdsPuestos on the given code, which the list and dialog routines then
    // take as their position. A code that is not found fails the test without stopping it, and the
    // data set is still returned, on whatever row it has.
    VelaLookupDataSet &puestosEn(const char *codigo)
    {
        VelaLookupDataSet &p = catalogos->cdsPuestos();
        p.conectar();
        EXPECT_TRUE(p.locate(QStringLiteral("PU_CODIGO"), OleVariant(QString::fromLatin1(codigo))));
        return p;
    }

    // One inner vector for each call of setDataChange, in order of arrival, so comparing the whole
    // value also checks how many notices were sent.
    std::vector<std::vector<int>> avisos;
    int planes = 0;
};

// A new position takes its defaults, is written with the positions' catalogue number, tells the
// shell and refetches the training plan; its fixed perceptions and tools go and come back in the
// order chosen. Unchecking every tool leaves it without tools.
TEST_F(PuestosClienteTest, positionWithFixedPerceptionsAndToolsRoundTrip)
{
    VelaLookupDataSet &p = catalogos->cdsPuestos();
    p.conectar();
    // Counted before the other user's row goes in, so a lookup copy that had fetched again from
    // the server would show one row more than this.
    const int antes = p.recordCount();
    catalogos->cdsPuestosLookup().conectar();
    // Written directly on the server, so neither of the two data sets already connected has been
    // told of the row.
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO PUESTO (PU_CODIGO, PU_DESCRIP) VALUES ('OTRO', 'Puesto de otro usuario')"));
    p.append();
    // The copy took the positions as the insert began; fetched again while inserting, it stays so.
    catalogos->cdsPuestosLookup().refrescar();
    EXPECT_EQ(catalogos->cdsPuestosLookup().recordCount(), antes);
    const auto campo = [&p](const char *n) -> Field & { return p.field(QString::fromLatin1(n)); };
    EXPECT_EQ(QStringList({campo("PU_TIPO").asString(), campo("PU_PLAZAS").asString(),
                           campo("PU_ACTIVO").asString(), campo("PU_AUTOSAL").asString(),
                           campo("PU_CHECA").asString(), campo("PU_CREASUP").asString()}),
              QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("G"),
                           QStringLiteral("G"), QStringLiteral("N")}));
    // A code with a space inside is refused at the assignment itself. The blank code on the next
    // line is accepted by the field and refused only by post, so the two checks sit at different
    // moments.
    EXPECT_THROW(campo("PU_CODIGO").setAsString(QStringLiteral("SO L")), DataSetError);
    campo("PU_CODIGO").setAsString(QStringLiteral("   "));
    campo("PU_DESCRIP").setAsString(QString::fromUtf8("Soldador de línea"));
    EXPECT_THROW(p.post(), DataSetError);
    // The failed post leaves the row in insertion with its other values, so correcting the code is
    // enough to post it again.
    campo("PU_CODIGO").setAsString(QStringLiteral("SOL"));
    p.post();
    p.enviar();
    EXPECT_EQ(p.changeCount(), 0);
    // Equality on the whole list demands exactly one notice with these four numbers in this order;
    // a second notice would fail it as well.
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{16, 84, 59, 379}}));
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PU_DESCRIP FROM PUESTO WHERE PU_CODIGO = 'SOL'")),
              QStringList{QString::fromUtf8("Soldador de línea")});

    catalogos->cdsPercepFijas().refrescar();
    EXPECT_TRUE(PuestosCatalogos::descargaPercepciones(
        *catalogos, {QStringLiteral("PREASI"), QStringLiteral("AYUTRA"), QStringLiteral("DESPEN")}));
    // PF_FOLIO is the place in the list passed, counted from 1. PREASI was given first and gets 1
    // although AYUTRA comes before it alphabetically.
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PF_FOLIO || ':' || PF_CODIGO FROM PTOFIJAS WHERE PU_CODIGO = 'SOL' "
                                  "ORDER BY PF_FOLIO")),
        (QStringList{QStringLiteral("1:PREASI"), QStringLiteral("2:AYUTRA"), QStringLiteral("3:DESPEN")}));
    // The list replaces what the position had instead of adding to it, and the folios start again:
    // DESPEN held 3 and now holds 1.
    EXPECT_TRUE(PuestosCatalogos::descargaPercepciones(*catalogos, {QStringLiteral("DESPEN")}));
    EXPECT_EQ(enServidor(QStringLiteral(
                  "SELECT PF_FOLIO || ':' || PF_CODIGO FROM PTOFIJAS WHERE PU_CODIGO = 'SOL'")),
              QStringList{QStringLiteral("1:DESPEN")});

    std::vector<ElementoPuesto> herramientas;
    PuestosCatalogos::cargaListaHerramientas(*catalogos, herramientas);
    // The list offers the five tools of the catalogue, not just those assigned, since the new
    // position has none yet.
    ASSERT_EQ(herramientas.size(), 5u);
    for (ElementoPuesto &e : herramientas) {
        // objeto is the check mark: 1 assigns the tool to the position, 0 leaves it out. Here two
        // of the five are sent.
        e.objeto = e.nombre() == QLatin1String("CASCO") || e.nombre() == QLatin1String("RADIO") ? 1 : 0;
    }
    EXPECT_TRUE(PuestosCatalogos::descargaHerramientas(*catalogos, herramientas));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TO_CODIGO FROM PTOTOOLS WHERE PU_CODIGO = 'SOL' ORDER BY 1")),
              (QStringList{QStringLiteral("CASCO"), QStringLiteral("RADIO")}));
    for (ElementoPuesto &e : herramientas) {
        e.objeto = 0;
    }
    EXPECT_TRUE(PuestosCatalogos::descargaHerramientas(*catalogos, herramientas));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PTOTOOLS WHERE PU_CODIGO = 'SOL'")),
              QStringList{QStringLiteral("0")});
}

// A new position under a code that another position holds is refused by the server: the
// competency groups waiting to be written are not sent (they would be attached to the existing
// position), nothing reaches the server's details of that position and no entity is reported.
TEST_F(PuestosClienteTest, refusedDuplicateCodeAttachesNothing)
{
    // Stands for groups captured earlier: the data set is built in memory with one posted row
    // under OPE, which counts as one pending change until something sends it.
    VelaClientDataSet &grupos = catalogos->cdsGpoCompPuesto();
    grupos.init();
    grupos.addStringField(QStringLiteral("PU_CODIGO"), 6);
    grupos.addStringField(QStringLiteral("GC_CODIGO"), 6);
    grupos.createTempDataset();
    grupos.append();
    grupos.field(QStringLiteral("PU_CODIGO")).setAsString(QStringLiteral("OPE"));
    grupos.field(QStringLiteral("GC_CODIGO")).setAsString(QStringLiteral("SEG"));
    grupos.post();
    // Taken before the attempt and compared with the same three queries at the end, so the test
    // does not depend on how many perceptions or tools OPE has in the demo data.
    const QStringList detalles =
        enServidor(QStringLiteral("SELECT COUNT(*) FROM PTOFIJAS WHERE PU_CODIGO = 'OPE'")) +
        enServidor(QStringLiteral("SELECT PU_DESCRIP FROM PUESTO WHERE PU_CODIGO = 'OPE'")) +
        enServidor(QStringLiteral("SELECT COUNT(*) FROM PTOTOOLS WHERE PU_CODIGO = 'OPE'"));

    VelaLookupDataSet &p = catalogos->cdsPuestos();
    p.conectar();
    p.append();
    p.field(QStringLiteral("PU_CODIGO")).setAsString(QStringLiteral("OPE"));
    p.field(QStringLiteral("PU_DESCRIP")).setAsString(QStringLiteral("Operador duplicado"));
    // The refusal arrives as a message box and not as an exception, so an answer must be queued
    // before post and enviar, and enviar is expected not to throw.
    DialogScript script;
    script.answer(mrOk);
    p.post();
    EXPECT_NO_THROW(p.enviar());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.contains(QString::fromUtf8("Código Ya Existe")))
        << script.shown()[0].mensaje.toStdString();
    // The refused position stays as a pending change, and the group row still counts as one, so
    // the user's work is not lost with the refusal.
    EXPECT_GT(p.changeCount(), 0);
    EXPECT_EQ(grupos.changeCount(), 1);
    // Nor can the refused row take fixed perceptions or tools under the other position's code.
    std::vector<ElementoPuesto> herramientas{{QStringLiteral("CASCO=Casco"), 1}};
    // The current row is still the refused one, whose code reads OPE like the existing position's.
    // Going by the code alone would write to that other position, so the three routines throw
    // instead.
    EXPECT_THROW(PuestosCatalogos::descargaPercepciones(*catalogos, {QStringLiteral("COMPEN")}), Error);
    EXPECT_THROW(PuestosCatalogos::descargaHerramientas(*catalogos, herramientas), Error);
    EXPECT_THROW(PuestosCatalogos::setPuestoHerramientas(*catalogos), Error);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(planes, 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PTOFIJAS WHERE PU_CODIGO = 'OPE'")) +
                  enServidor(QStringLiteral("SELECT PU_DESCRIP FROM PUESTO WHERE PU_CODIGO = 'OPE'")) +
                  enServidor(QStringLiteral("SELECT COUNT(*) FROM PTOTOOLS WHERE PU_CODIGO = 'OPE'")),
              detalles);
}

// The list routines: every position or only the active ones, the tools with one the catalogue
// lacks listed last and checked, and the active events appended at each call.
TEST_F(PuestosClienteTest, listRoutines)
{
    sqlExec(demo(), QStringLiteral("UPDATE PUESTO SET PU_ACTIVO = 'N' WHERE PU_CODIGO = 'CHO'"));
    sqlExec(demo(), QStringLiteral("INSERT INTO PTOTOOLS (PU_CODIGO, TO_CODIGO) VALUES ('SUP', 'LINTERNA')"));
    QStringList todos;
    PuestosCatalogos::cargaListaPuestos(*catalogos, todos, false);
    // Starts with a stray entry to show that cargaListaPuestos replaces the contents of the list:
    // ALM must come out first and the count must be 7, the 8 positions less the inactive CHO.
    // cargaListaEventos, further down, appends instead.
    QStringList activos{QStringLiteral("queda fuera")};
    PuestosCatalogos::cargaListaPuestos(*catalogos, activos, true);
    EXPECT_EQ(todos.size(), 8);
    EXPECT_TRUE(todos.contains(QStringLiteral("CHO=Chofer repartidor")));
    EXPECT_EQ(activos.size(), 7);
    EXPECT_FALSE(activos.contains(QStringLiteral("CHO=Chofer repartidor")));
    EXPECT_EQ(activos.first(), QStringLiteral("ALM=Almacenista"));

    puestosEn("SUP");
    std::vector<ElementoPuesto> herramientas;
    PuestosCatalogos::cargaListaHerramientas(*catalogos, herramientas);
    QStringList vistas;
    for (const ElementoPuesto &e : herramientas) {
        vistas << QStringLiteral("%1 %2").arg(e.texto).arg(e.objeto);
    }
    EXPECT_EQ(vistas,
              (QStringList{QStringLiteral("BOTAS=Botas con casquillo 1"),
                           QStringLiteral("CASCO=Casco de seguridad 1"),
                           QStringLiteral("GUANTE=Guantes de carnaza 0"),
                           QStringLiteral("GOGLES=Lentes de seguridad 0"),
                           QString::fromUtf8("RADIO=Radio portátil 1"), QStringLiteral("LINTERNA= ??? 1")}));
    // Although the list came out by description, the tools data set must be left indexed by code
    // for whoever uses it next.
    EXPECT_EQ(catalogos->cdsTools().indexFieldNames(), QStringLiteral("TO_CODIGO"));

    // The events as their catalogue would have fetched them.
    VelaClientDataSet leidos;
    leidos.init();
    for (const char *c : {"EV_CODIGO", "EV_DESCRIP", "EV_ACTIVO"}) {
        leidos.addStringField(QString::fromLatin1(c), 30);
    }
    leidos.createTempDataset();
    // CUMP is the one inactive event, so it must be missing from the list below.
    for (const auto &[codigo, descripcion, activo] :
         {std::tuple{"ANIV", "Aniversario", "S"}, std::tuple{"CUMP", "Cumpleaños", "N"},
          std::tuple{"BAJA", "Baja por faltas", "S"}}) {
        leidos.append();
        leidos.field(QStringLiteral("EV_CODIGO")).setAsString(QString::fromUtf8(codigo));
        leidos.field(QStringLiteral("EV_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
        leidos.field(QStringLiteral("EV_ACTIVO")).setAsString(QString::fromUtf8(activo));
        leidos.post();
    }
    // Turns the appended rows into plain fetched data with no pending changes before they are
    // handed over as the events.
    leidos.mergeChangeLog();
    catalogos->cdsEventos().setData(leidos.data());
    QStringList lista;
    // Called twice on the same list on purpose: two active events appended two times give four
    // entries, with the pair repeated.
    PuestosCatalogos::cargaListaEventos(*catalogos, lista);
    PuestosCatalogos::cargaListaEventos(*catalogos, lista);
    EXPECT_EQ(lista,
              (QStringList{QStringLiteral("ANIV=Aniversario"), QStringLiteral("BAJA=Baja por faltas"),
                           QStringLiteral("ANIV=Aniversario"), QStringLiteral("BAJA=Baja por faltas")}));
}

// A registration and its premium history: the premiums follow the registration, a new one is
// dated today, a new registration takes the legal entity in use and the defaults, a class left
// unchosen stores fraction 0, and one without legal entity is refused before it is sent.
TEST_F(PuestosClienteTest, registrationWithPremiums)
{
    // The current legal entity is what a new registration takes as its RS_CODIGO, so NORTE has to
    // be located before r.append below.
    catalogos->cdsRSocial().conectar();
    ASSERT_TRUE(
        catalogos->cdsRSocial().locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    VelaLookupDataSet &r = catalogos->cdsRPatron();
    VelaLookupDataSet &primas = catalogos->cdsPRiesgo();
    r.conectar();
    ASSERT_EQ(r.recordCount(), 2);
    r.first();
    // The premium count goes from 5 to 1 just by moving the registration's cursor, with no fetch
    // asked for here.
    EXPECT_EQ(primas.recordCount(), 5);
    EXPECT_EQ(r.field(QStringLiteral("RS_NOMBRE")).asString().isEmpty(), false);
    r.next();
    EXPECT_EQ(primas.recordCount(), 1);

    r.append();
    EXPECT_EQ(r.field(QStringLiteral("RS_CODIGO")).asString(), QStringLiteral("NORTE"));
    EXPECT_EQ(r.field(QStringLiteral("TB_MODULO")).asInteger(), 1);
    r.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("3"));
    r.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8("Registro Querétaro"));
    // The fraction is set while the class is left unchosen, so the 351 is not kept: the row
    // reaches the server as NORTE/0/0.
    r.field(QStringLiteral("TB_FRACC")).setAsInteger(351);
    // The premium is added and posted while its registration is still being inserted. It is the
    // registration's post that sends both, without a separate enviar, and leaves no changes
    // pending.
    primas.append();
    EXPECT_EQ(primas.field(QStringLiteral("RT_FECHA")).asDateTime().toQDate(), QDate(2027, 6, 15));
    primas.field(QStringLiteral("RT_PRIMA")).setAsFloat(0.54355);
    primas.post();
    r.post();
    EXPECT_EQ(r.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RS_CODIGO || '/' || TB_CLASE || '/' || TB_FRACC FROM RPATRON "
                                        "WHERE TB_CODIGO = '3'")),
              QStringList{QStringLiteral("NORTE/0/0")});
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RT_FECHA FROM PRIESGO WHERE TB_CODIGO = '3'")),
              QStringList{QStringLiteral("2027-06-15")});

    // Deleting a premium row while browsing puts the registration in edit.
    primas.first();
    primas.deleteRecord();
    EXPECT_EQ(r.state(), DataSetState::Edit);
    r.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral(" "));
    // Caught by hand because EXPECT_THROW would check only the type, and the exact message matters
    // here. ADD_FAILURE covers the case in which post goes through.
    try {
        r.post();
        ADD_FAILURE() << "sin razón social";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(RegistrosPatronales::kRazonSocialVacia));
    }
    // Ends the edit that deleting the premium began. The deletion of the registration that follows
    // also reaches the server without enviar, and its premiums must be gone with it.
    r.cancel();
    r.deleteRecord();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PRIESGO WHERE TB_CODIGO = '3'")),
              QStringList{QStringLiteral("0")});
}

// The fixed perceptions dialog shows the position's perceptions in their order and sends the
// chosen list; when the server refuses it, the error box shows the refusal and the dialog stays
// open with the user's choice. The tools dialog likewise keeps the user's checks.
TEST_F(PuestosClienteTest, dialogsKeepTheUsersChoiceWhenRefused)
{
    puestosEn("SUP");
    ModalScript abre;
    DialogScript cajas;
    // One answer for each refusal box expected, the first from the perceptions dialog and the
    // second from the tools dialog.
    cajas.answer({mrOk, mrOk});
    const auto escogidos = [](const VelaSmartListBox *lista) {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i) {
            textos << lista->item(i)->text();
        }
        return textos;
    };
    // The function is queued now and runs when setPuestoPercepcionesFijas opens the dialog further
    // down. It captures local variables by reference, which is sound because they outlive that
    // call.
    abre.answer([&](QDialog &form) {
        // A cast to a reference throws std::bad_cast if another kind of dialog was opened, instead
        // of going on with a null pointer.
        auto &d = dynamic_cast<PercepcionesFijasPuesto &>(form);
        EXPECT_EQ(d.windowTitle(),
                  QString::fromUtf8("Asignar Percepciones Fijas al Puesto: SUP = Supervisor de línea"));
        EXPECT_EQ(escogidos(d.seleccion()), (QStringList{QStringLiteral("AYUTRA=Ayuda de transporte"),
                                                         QStringLiteral("DESPEN=Vales de despensa"),
                                                         QStringLiteral("PREASI=Premio de asistencia")}));
        // Accepting is disabled until something changes; choosing one more perception enables it.
        EXPECT_FALSE(d.ok()->isEnabled());
        const QList<QListWidgetItem *> alimentacion =
            d.disponibles()->findItems(QStringLiteral("ALIMEN="), Qt::MatchStartsWith);
        // A failed ASSERT here returns from the lambda, not from the test, so the code after the
        // modal call would still run.
        ASSERT_EQ(alimentacion.size(), 1);
        d.disponibles()->setCurrentItem(alimentacion.first());
        d.listas()->escoger();
        EXPECT_TRUE(d.ok()->isEnabled());
        // The perception goes from the catalogue while the dialog is open.
        sqlExec(demo(), QStringLiteral("DELETE FROM OTRASPER WHERE TB_CODIGO = 'ALIMEN'"));
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        // The perception just chosen goes to the end, after the three the position already had,
        // and the refused attempt neither drops nor reorders it.
        EXPECT_EQ(d.codigosEscogidos(), (QStringList{QStringLiteral("AYUTRA"), QStringLiteral("DESPEN"),
                                                     QStringLiteral("PREASI"), QStringLiteral("ALIMEN")}));
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QStringLiteral("La percepción fija ALIMEN no existe")))
            << cajas.shown()[0].mensaje.toStdString();
        testing::capturaSiSePide(&d, QStringLiteral("percepciones_fijas_puesto_rechazo"));
        // The refused dialog is still open, so it has to be closed here for the modal call to
        // return and the test to reach the tools dialog.
        d.cancelar()->click();
    });
    PuestosCatalogos::setPuestoPercepcionesFijas(*catalogos);

    abre.answer([&](QDialog &form) {
        auto &d = dynamic_cast<HerramientasPuesto &>(form);
        EXPECT_EQ(d.windowTitle(),
                  QString::fromUtf8("Asignar Herramientas al Puesto: SUP = Supervisor de línea"));
        EXPECT_FALSE(d.ok()->isEnabled());
        // Clearing every check first makes the outcome independent of the tools SUP already had:
        // with only the first of five checked, the marks read 10000.
        d.apagarTodos()->click();
        d.niveles()->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(d.ok()->isEnabled());
        // The position goes while the dialog is open.
        sqlExec(demo(), QStringLiteral("DELETE FROM PUESTO WHERE PU_CODIGO = 'SUP'"));
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        QStringList marcas;
        for (int i = 0; i < d.niveles()->count(); ++i) {
            marcas << QString::number(int(d.niveles()->item(i)->checkState() == Qt::Checked));
        }
        EXPECT_EQ(marcas.join(QString()), QStringLiteral("10000"));
        // The script keeps the boxes already shown, so the refusal from this dialog is the second
        // one, at index 1.
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_TRUE(cajas.shown()[1].mensaje.contains(QStringLiteral("el puesto SUP no existe")))
            << cajas.shown()[1].mensaje.toStdString();
        testing::capturaSiSePide(&d, QStringLiteral("herramientas_puesto_rechazo"));
        d.cancelar()->click();
    });
    PuestosCatalogos::setPuestoHerramientas(*catalogos);
}

} // namespace cardo
