/*
 * Exercises the catalogue screens that do more than browse: holidays by list, loan rules with an
 * order, costing concepts with a filter and a bulk add, positions and medical insurance. The
 * fixture builds its own data module, whose rights, information boxes and edit dialogs end in
 * lists that the tests read or change. Rights are asked in two places: the data module uses the
 * fixture's set of denied pairs, while the screens use the hook in ServiciosForma. Screens opened
 * by a test stay open until TearDown, so several can share one data set at once, which is what the
 * holiday test depends on.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/costeo.h"
#include "catalogos/turnos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/pantallas_propias.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "session/derechos_acceso.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QPushButton>
#include <QToolButton>

#include <set>

namespace cardo {

// The catalogue screens with actions of their own, on the demo company. The data module's
// information boxes and rights are the test's.
class PantallasPropiasTest : public TablasEndToEndTest
{
protected:
    // The data module made here takes the place of the fixture's earlier one, and the edit hooks
    // are installed afterwards because they belong to this instance.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        // Looks the pair up on each call, so a test can change the denied rights while its screens
        // are open.
        cc.tieneDerecho = [this](int indice, int bit) { return sinDerecho.count({indice, bit}) == 0; };
        // Caption and text are kept as one string, "caption: text", and no box is shown that would
        // wait for an answer.
        cc.dialogoInformacion = [this](const QString &caption, const QString &mensaje) {
            avisos.append(caption + QStringLiteral(": ") + mensaje);
        };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        instalaEdicionCatalogos(*catalogos);
        catalogos->abreEdicion = [this](const QString &dataSet) { abiertos.append(dataSet); };
    }
    void TearDown() override
    {
        // All screens are disconnected before the first is destroyed, and all are gone before the
        // hooks and the data module they were built on.
        for (auto &p : pantallas) {
            p->doDisconnect();
        }
        pantallas.clear();
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // Opens a screen of the registry as its concrete class. The reference stays good when more
    // screens are opened: the vector may move its pointers, but not the screens they own.
    template <typename T> T &abre(const char *clase)
    {
        pantallas.emplace_back(creaPantallaCatalogo(*catalogos, QString::fromLatin1(clase), nullptr));
        auto *p = dynamic_cast<T *>(pantallas.back().get());
        EXPECT_NE(p, nullptr) << clase;
        DialogScript cajas;
        // The answer is there so that an unexpected box cannot block the run; the check after
        // connecting then fails with that box's text.
        cajas.answer(mrOk);
        EXPECT_TRUE(p->doConnect());
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? "" : cajas.shown()[0].mensaje.toStdString());
        p->resize(900, 500);
        p->show();
        return *p;
    }

    // Reads one field of every row in the data set's current order. The walk moves the cursor, so
    // the row is bookmarked first and restored if the bookmark is still valid; tests can call this
    // without losing their place.
    static QStringList columna(ClientDataSet &ds, const char *campo)
    {
        QStringList valores;
        const RecordId actual = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next()) {
            valores.append(ds.field(QString::fromLatin1(campo)).asString());
        }
        if (actual != kNoRecord && ds.bookmarkValid(actual)) {
            ds.gotoBookmark(actual);
        }
        return valores;
    }

    // The value comes back as text, so numbers need toInt() before they are compared by size.
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    static QStringList titulos(const PantallaTabla &pantalla) { return titulosVisibles(*pantalla.grid()); }

    // Pairs of rights index and bit that the data module must deny; empty grants everything.
    std::set<std::pair<int, int>> sinDerecho;
    QStringList avisos;
    QStringList abiertos;
    // Owns the screens for the whole test.
    std::vector<std::unique_ptr<PantallaTabla>> pantallas;
};

// Each holiday screen reads its own list: with both open, whichever read last, a holiday added on
// the general screen is added while the data set holds the general list (never a shift's), and
// the per-shift screen reads its shift again when it becomes active.
TEST_F(PantallasPropiasTest, eachHolidayScreenKeepsToItsOwnList)
{
    VelaLookupDataSet &turnos = catalogos->cdsTurnos();
    // The shift has to be the current row before the per-shift screen opens, since its lookup
    // starts from it.
    turnos.conectar();
    ASSERT_TRUE(turnos.locate(QStringLiteral("TU_CODIGO"), QStringLiteral("MAT")));
    auto &porTurno = abre<PantallaFestivos>("CatFestTurno");
    ASSERT_NE(porTurno.turno(), nullptr);
    EXPECT_EQ(porTurno.turno()->llave(), QStringLiteral("MAT"));
    VelaLookupDataSet &festivos = catalogos->cdsFestTurno();
    // True when there is at least one row and each belongs to the given list: "MAT, MAT" passes
    // for MAT, while "MAT, !!!" and no rows at all fail.
    const auto soloDe = [&](const QString &lista) {
        const QStringList turnos = columna(festivos, "TU_CODIGO");
        return !turnos.isEmpty() && turnos.count(lista) == turnos.size();
    };
    EXPECT_TRUE(soloDe(QStringLiteral("MAT")));
    // Kept to check at the end that the footer counts the shift's holidays again.
    const int delTurno = festivos.recordCount();
    tablasCaptura(&porTurno, QStringLiteral("pantalla_CatFestTurno"));

    auto &generales = abre<PantallaFestivos>("CatFestGrales");
    // Both screens read into the same data set, so opening the general one has replaced the
    // shift's rows; the general holidays carry "!!!" as their shift.
    EXPECT_TRUE(soloDe(QStringLiteral("!!!")));
    // The per-shift screen refreshes last: the data set holds the shift's list.
    porTurno.doRefresh();
    // The starting point of the test: the general screen is about to add while the data set holds
    // the other list. Without it the next checks would prove nothing.
    ASSERT_EQ(estadoTurnos(*catalogos).turnoLeido, QStringLiteral("MAT"));

    QStringList listas;
    // Looks at the state in the very moment the dialog would open, which is when a new holiday
    // takes its list. Each call appends two entries, the shift in use and the codes of the loaded
    // rows.
    catalogos->abreEdicion = [&](const QString &) {
        listas.append(estadoTurnos(*catalogos).turnoFestivo);
        listas.append(columna(festivos, "TU_CODIGO").join(u','));
    };
    generales.doInsert();
    ASSERT_EQ(listas.size(), 2);
    EXPECT_EQ(listas[0], QStringLiteral("!!!"));
    EXPECT_FALSE(listas[1].contains(QStringLiteral("MAT")));
    listas.clear();
    generales.doEdit();
    // value(0) gives an empty text when the hook was never called, so that case fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(listas.value(0), QStringLiteral("!!!"));

    // Back on the shift's screen, its list is read again.
    porTurno.reConnect();
    EXPECT_EQ(estadoTurnos(*catalogos).turnoFestivo, QStringLiteral("MAT"));
    EXPECT_TRUE(soloDe(QStringLiteral("MAT")));
    listas.clear();
    porTurno.doInsert();
    // Adding from the shift's screen now goes to the shift: the list follows the active screen in
    // both directions.
    EXPECT_EQ(listas.value(0), QStringLiteral("MAT"));
    EXPECT_EQ(porTurno.grid()->textoPie(porTurno.columnaConteo()).simplified(),
              QStringLiteral("Registros: %1").arg(delTurno));
    // Only the month groups the per-shift holidays.
    EXPECT_TRUE(
        porTurno.grid()->esAgrupable(porTurno.grid()->tableModel()->columnOf(QStringLiteral("FE_MES"))));
    // The type does group on the general holidays screen, though both screens show the same
    // columns.
    EXPECT_FALSE(
        porTurno.grid()->esAgrupable(porTurno.grid()->tableModel()->columnOf(QStringLiteral("FE_TIPO"))));
}

// Up and down move a rule through the server and keep it the current row; at either end the
// list-end text shows and nothing is sent; an empty list leaves both buttons off.
TEST_F(PantallasPropiasTest, loanRulesMoveUpAndDownThroughTheServer)
{
    auto &reglas = abre<PantallaReglasPrestamo>("ReglasPrestamos");
    VelaLookupDataSet &ds = catalogos->cdsReglaPrestamo();
    // One rule alone would be first and last at once and could not move.
    ASSERT_GE(ds.recordCount(), 2);
    EXPECT_TRUE(reglas.subeOrden()->isEnabled());
    EXPECT_TRUE(reglas.bajaOrden()->isEnabled());
    EXPECT_EQ(reglas.subeOrden()->toolTip(), QStringLiteral("Subir prioridad"));
    EXPECT_EQ(reglas.bajaOrden()->toolTip(), QStringLiteral("Bajar prioridad"));
    // Puts the whole order into one text to compare before and after: rules 4, 7 and 9 in that
    // order give "4,7,9". The inner query sorts and the outer one joins.
    const QString orden = QStringLiteral("SELECT GROUP_CONCAT(RP_CODIGO, ',') FROM (SELECT RP_CODIGO FROM "
                                         "REGLAPREST ORDER BY RP_ORDEN)");
    const QString antes = enServidor(orden);
    const QString lista = QString::fromUtf8("Reglas de Validación de Préstamos");

    // Place 1 is the top of the list, so going up from here must only show the text.
    ASSERT_TRUE(ds.locate(QStringLiteral("RP_ORDEN"), OleVariant(1)));
    reglas.subeOrden()->click();
    ASSERT_EQ(avisos.size(), 1);
    // The list's name appears twice, as the caption of the box and at the end of its text.
    EXPECT_EQ(avisos[0], lista + QStringLiteral(": Es el inicio de la lista de ") + lista);
    EXPECT_EQ(enServidor(orden), antes);

    // Places run from 1 to the number of rules without gaps, so the row count is also the last
    // place.
    ASSERT_TRUE(ds.locate(QStringLiteral("RP_ORDEN"), OleVariant(ds.recordCount())));
    reglas.bajaOrden()->click();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[1], lista + QStringLiteral(": Es el final de la lista de ") + lista);
    EXPECT_EQ(enServidor(orden), antes);

    // The first rule goes down one place and stays the current row.
    ASSERT_TRUE(ds.locate(QStringLiteral("RP_ORDEN"), OleVariant(1)));
    // The rule is followed by its code, because its place is the very thing that changes.
    const QString codigo = ds.field(QStringLiteral("RP_CODIGO")).asString();
    reglas.bajaOrden()->click();
    // Still the two earlier notices: a move that succeeds shows no box.
    EXPECT_EQ(avisos.size(), 2);
    EXPECT_EQ(ds.field(QStringLiteral("RP_CODIGO")).asString(), codigo);
    EXPECT_EQ(ds.field(QStringLiteral("RP_ORDEN")).asInteger(), 2);
    // Asked of the server as well, since the data set alone could show a place that was never
    // stored.
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RP_ORDEN FROM REGLAPREST WHERE RP_CODIGO = %1").arg(codigo)),
              QStringLiteral("2"));
    // Going up undoes the move, so the complete order, and not just this rule's place, must match
    // the first reading.
    reglas.subeOrden()->click();
    EXPECT_EQ(enServidor(orden), antes);
    tablasCaptura(&reglas, QStringLiteral("pantalla_ReglasPrestamos"));

    ds.events().onFilterRecord = [](ClientDataSet &) { return false; };
    ds.setFiltered(true);
    // The buttons must follow the rows as the filter hides them, without a refresh of the screen.
    EXPECT_FALSE(reglas.subeOrden()->isEnabled());
    EXPECT_FALSE(reglas.bajaOrden()->isEnabled());
}

// Moving a rule reads the rules again: the screen keeps its columns, captions, order and row
// count after each move and after a refresh.
TEST_F(PantallasPropiasTest, loanRulesKeepTheirColumnsAfterAMove)
{
    auto &reglas = abre<PantallaReglasPrestamo>("ReglasPrestamos");
    VelaLookupDataSet &ds = catalogos->cdsReglaPrestamo();
    ASSERT_GE(ds.recordCount(), 2);
    const QStringList columnas = QString::fromUtf8("Prioridad|Código|Mensaje|Activa|Límite|Empleados|Valida "
                                                   "Fechas|Préstamos")
                                     .split(u'|');
    ASSERT_EQ(titulos(reglas), columnas);
    const QString pie = QStringLiteral("Registros: %1").arg(ds.recordCount());
    // Run after each reading of the rules; the label tells which operation broke the screen.
    const auto sigueIgual = [&](const char *tras) {
        EXPECT_EQ(titulos(reglas), columnas) << tras;
        ASSERT_GE(reglas.columnaConteo(), 0) << tras;
        // The count column is compared with where RP_ORDEN stands now, so an index left over from
        // an earlier layout is caught.
        EXPECT_EQ(reglas.columnaConteo(), reglas.grid()->tableModel()->columnOf(QStringLiteral("RP_ORDEN")))
            << tras;
        EXPECT_EQ(reglas.grid()->textoPie(reglas.columnaConteo()).simplified(), pie) << tras;
    };
    ASSERT_TRUE(ds.locate(QStringLiteral("RP_ORDEN"), OleVariant(1)));
    reglas.bajaOrden()->click();
    EXPECT_EQ(ds.field(QStringLiteral("RP_ORDEN")).asInteger(), 2);
    sigueIgual("bajar");
    reglas.subeOrden()->click();
    // Down and up again, from 1 to 2 and back to 1, so both moves really read the rules again and
    // neither stops at the end of the list.
    EXPECT_EQ(ds.field(QStringLiteral("RP_ORDEN")).asInteger(), 1);
    sigueIgual("subir");
    reglas.doRefresh();
    sigueIgual("refrescar");
    // An end-of-list notice here would mean that a click had moved nothing.
    EXPECT_TRUE(avisos.isEmpty());
}

// The concept rows filtered by group, by criterion, by both or by neither; modify moves the
// filter to the row's own pair.
TEST_F(PantallasPropiasTest, costingConceptsFilterByGroupAndCriterion)
{
    auto &conceptos = abre<PantallaCosteoConceptos>("CosteoCriteriosPorConcepto");
    VelaClientDataSet &ds = catalogos->cdsCosteoCriteriosPorConcepto();
    const int todos = sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO")).toInt();
    ASSERT_GT(todos, 0);
    // Group and criterion are taken from one existing row, so even the filter by both has at least
    // that row to show.
    ds.first();
    const QString grupo = ds.field(QStringLiteral("GpoCostoCodigo")).asString();
    const int criterio = ds.field(QStringLiteral("CritCostoID")).asInteger();
    // The expected count comes from the server and not from the filter under test. The join is
    // needed because the concepts hold the group's ID while the screen filters by the group's
    // code.
    const auto cuenta = [&](const QString &condicion) {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO C JOIN COSTEO_GRUPO G ON "
                                        "G.GpoCostoID = C.GpoCostoID WHERE ") +
                             condicion)
            .toInt();
    };
    const struct
    {
        const char *nombre;
        bool conGrupo;
        bool conCriterio;
    } casos[] = {
        {"ninguno", false, false}, {"grupo", true, false}, {"criterio", false, true}, {"ambos", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both keys are set in every case, an empty one meaning no condition, so nothing remains
        // from the case before.
        conceptos.grupo()->setLlave(c.conGrupo ? grupo : QString());
        conceptos.criterio()->setLlave(c.conCriterio ? QString::number(criterio) : QString());
        conceptos.filtrar()->click();
        QStringList partes;
        if (c.conGrupo) {
            partes.append(QStringLiteral("G.GpoCostoCodigo = '%1'").arg(grupo));
        }
        if (c.conCriterio) {
            partes.append(QStringLiteral("C.CritCostoID = %1").arg(criterio));
        }
        // With neither key the filter itself must be off, not merely let every row through.
        EXPECT_EQ(ds.isFiltered(), !partes.isEmpty());
        // Without conditions the total is used, because the joined text would be empty and leave
        // the WHERE with nothing after it.
        EXPECT_EQ(ds.recordCount(), partes.isEmpty() ? todos : cuenta(partes.join(QStringLiteral(" AND "))));
        EXPECT_EQ(conceptos.grid()->textoPie(conceptos.columnaConteo()).simplified(),
                  QStringLiteral("Registros: %1").arg(ds.recordCount()));
    }
    // A quote inside the code is doubled to stay within the literal. The 0 shows that a criterion
    // of zero adds no condition, just as the empty group does below.
    EXPECT_EQ(filtroPantallaCosteo(QStringLiteral("O'NEIL"), 0),
              QStringLiteral("GpoCostoCodigo = 'O''NEIL'"));
    EXPECT_EQ(filtroPantallaCosteo(QString(), 3), QStringLiteral("CritCostoID = 3"));
    tablasCaptura(&conceptos, QStringLiteral("pantalla_CosteoCriteriosPorConcepto"));

    // All rows are brought back first, so that last() is the last of the whole list and not of one
    // pair.
    conceptos.grupo()->setLlave(QString());
    conceptos.criterio()->setLlave(QString());
    conceptos.filtrar()->click();
    ds.last();
    conceptos.doEdit();
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("cdsCosteoCriteriosPorConcepto")});
    // The module's current pair must be that of the row being modified, although both lookups were
    // left empty.
    EXPECT_EQ(estadoCosteo(*catalogos).grupoDeCosteo, ds.field(QStringLiteral("GpoCostoCodigo")).asString());
    EXPECT_EQ(estadoCosteo(*catalogos).criterioDeCosteo, ds.field(QStringLiteral("CritCostoID")).asInteger());
}

// The bulk add is refused without available concepts or without any of its three rights, and
// opens the chooser otherwise; what the chooser applies lands on the server.
TEST_F(PantallasPropiasTest, costingBulkAddRefusedThenLands)
{
    auto &conceptos = abre<PantallaCosteoConceptos>("CosteoCriteriosPorConcepto");
    VelaLookupDataSet &grupos = catalogos->cdsCosteoGrupos();
    VelaLookupDataSet &criterios = catalogos->cdsCosteoCriterios();
    grupos.first();
    criterios.first();
    const QString grupo = grupos.field(QStringLiteral("GpoCostoCodigo")).asString();
    const int criterio = criterios.field(QStringLiteral("CritCostoID")).asInteger();
    // The pair is chosen and applied with the filter button, as a user would do before the bulk
    // add.
    conceptos.grupo()->setLlave(grupo);
    conceptos.criterio()->setLlave(QString::number(criterio));
    conceptos.filtrar()->click();
    int abiertas = 0;
    // Plays the part of the chooser: it marks every available perception and applies them at once.
    // The counter tells whether the screen got as far as opening it.
    estadoCosteo(*catalogos).muestraAgregaConceptos = [&] {
        ++abiertas;
        const std::vector<ConceptoCosteo> lista = conceptosListaCosteo(*catalogos, ListaCosteo::Percepciones);
        ASSERT_FALSE(lista.empty());
        // A copy, because the marks are set on the list that goes back and the one read is
        // constant.
        std::vector<ConceptoCosteo> marcados = lista;
        for (ConceptoCosteo &c : marcados) {
            c.marcado = true;
        }
        aplicaConceptosCosteo(*catalogos, {marcados});
    };
    const QString antes = enServidor(QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO"));
    const QString caption = QStringLiteral("Conceptos de Costeo: ");
    // Each right is removed alone, so the other two are present every time: missing any single one
    // is enough for the refusal, always with the same text.
    for (const int bit : {int(kBitAlta), int(kBitBaja), int(kBitModificacion)}) {
        SCOPED_TRACE(bit);
        sinDerecho = {{650, bit}};
        avisos.clear();
        conceptos.agregarConceptos()->click();
        EXPECT_EQ(avisos, QStringList{caption + QString::fromUtf8("No tiene derecho a Agregar o Borrar o "
                                                                  "Modificar la Información.")});
        // The refusal comes before the chooser, so the counter stays at 0 and the server keeps its
        // count.
        EXPECT_EQ(abiertas, 0);
        EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO")), antes);
    }
    sinDerecho.clear();
    avisos.clear();
    conceptos.agregarConceptos()->click();
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    EXPECT_EQ(abiertas, 1);
    // Compared as numbers: as texts, "10" would come before "9".
    EXPECT_GT(enServidor(QStringLiteral("SELECT COUNT(*) FROM COSTEO_CONCEPTO")).toInt(), antes.toInt());
    // What was applied is already on the server, with nothing left pending in the data set.
    EXPECT_EQ(catalogos->cdsCosteoCriteriosPorConcepto().changeCount(), 0);

    // The screen's own add does what the button does.
    conceptos.doInsert();
    // Only the opening is checked here, as the same concepts are being applied a second time.
    EXPECT_EQ(abiertas, 2);
}

// Positions: the two buttons follow the modify right of positions when the screen shows.
TEST_F(PantallasPropiasTest, positionButtonsFollowTheModifyRight)
{
    for (const bool modifica : {true, false}) {
        SCOPED_TRACE(modifica);
        // Installed before the screen opens, because the buttons take their state when it shows.
        // The flag is captured by value since the hook outlives this turn of the loop.
        ServiciosForma::actuales().tieneDerecho = [modifica](int indice, int bit) {
            return modifica || !(indice == 136 && bit == kBitModificacion);
        };
        // Each turn opens a new screen; the earlier one stays open until TearDown.
        auto &puestos = abre<PantallaPuestos>("CatPuestos");
        EXPECT_EQ(puestos.percepcionesFijas()->isEnabled(), modifica);
        EXPECT_EQ(puestos.herramientas()->isEnabled(), modifica);
        if (modifica) {
            tablasCaptura(&puestos, QStringLiteral("pantalla_CatPuestos"));
        }
    }
}

// The medical insurance screen opens a policy's detail with the consult right of its own index,
// whatever the modify right says; without it, its own refusal.
TEST_F(PantallasPropiasTest, medicalInsuranceModifyNeedsTheConsultRight)
{
    EXPECT_TRUE(clasesPantallasCatalogos().contains(QStringLiteral("CatSegurosGastosMedicos")));
    // Takes the real configuration from the registry and changes only where the rows come from, so
    // the rights and texts under test are the screen's own.
    std::optional<ConfigPantallaTabla> config =
        configPantallaCatalogo(*catalogos, QStringLiteral("CatSegurosGastosMedicos"));
    ASSERT_TRUE(config.has_value());
    // One policy in memory stands for the server's rows. It is declared before the screen and so
    // outlives it, which matters because the screen keeps reading from it.
    VelaLookupDataSet polizas;
    polizas.addStringField(QStringLiteral("PM_CODIGO"), 6);
    polizas.addStringField(QStringLiteral("PM_DESCRIP"), 30);
    polizas.createTempDataset();
    polizas.append();
    polizas.field(QStringLiteral("PM_CODIGO")).setAsString(QStringLiteral("GMM01"));
    polizas.field(QStringLiteral("PM_DESCRIP")).setAsString(QString::fromUtf8("Póliza colectiva"));
    polizas.post();
    int modificados = 0;
    // Counts how often the modify action gets through to the data set, in place of a detail
    // dialog.
    polizas.alModificar = [&](VelaClientDataSet &) { ++modificados; };
    config->fuente = [&](const QString &) -> VelaClientDataSet * { return &polizas; };
    // The configuration is moved into the screen and must not be used after this.
    PantallaTabla pantalla(std::move(*config));
    ASSERT_TRUE(pantalla.doConnect());
    for (const bool consulta : {true, false}) {
        SCOPED_TRACE(consulta);
        ServiciosForma::actuales().tieneDerecho = [consulta](int indice, int bit) {
            // Grants nothing but consult on index 659. The modify right is therefore denied in
            // both turns, and the first one can pass only if modify does not ask for it.
            return indice == 659 && bit == kBitConsulta && consulta;
        };
        DialogScript cajas;
        cajas.answer(mrOk);
        modificados = 0;
        pantalla.doEdit();
        EXPECT_EQ(modificados, consulta ? 1 : 0);
        EXPECT_EQ(cajas.shown().size(), consulta ? 0u : 1u);
        // Guards the access to the first box: the size check above does not stop the test when it
        // fails.
        if (!consulta && !cajas.shown().empty()) {
            EXPECT_EQ(cajas.shown()[0].mensaje,
                      QString::fromUtf8("No Tiene Derechos a ver Detalle de Seguros de Gastos Médicos"));
        }
    }
    // This screen is a local and not in the fixture's list, so TearDown would not disconnect it.
    pantalla.doDisconnect();
}

} // namespace cardo
