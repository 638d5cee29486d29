/*
 * Drives the lookup tables module through its data sets, as the program's screens would, and
 * checks the outcome twice: in the data set's own fields and change count, and with SQL run
 * directly on the demo database. A data set is connected or filled before its rows are read. The
 * simple tables send each post at once, while a numeric table gathers its header, periods and
 * brackets until enviar sends them together. Dialogs are answered by scripts queued before the
 * call that opens them. Tests also reach the module through the cache files and the global
 * settings that the fixture holds.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/tablas/tablas_numeros.h"

#include <QFile>

namespace cardo {

class DmTablasTest : public TablasEndToEndTest
{
protected:
    // Reads the demo database directly, not through the data set under test, so a row counted here
    // has really reached the server. The overload below decodes Latin-1, so keep SQL passed as a
    // plain literal to ASCII.
    int filas(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }
    int filas(const char *sql) { return filas(QString::fromLatin1(sql)); }
};

TEST_F(DmTablasTest, declaresEveryTableInOrderWithItsSettings)
{
    const auto &todos = dm->dataSets();
    // The size and the two end names together pin the declaration order: a table added, dropped or
    // moved to either end fails here.
    ASSERT_EQ(todos.size(), 67u);
    EXPECT_EQ(todos.front()->name(), QStringLiteral("cdsHabitacion"));
    EXPECT_EQ(todos.back()->name(), QStringLiteral("cdsRegimenContrataTrabajador"));
    EXPECT_EQ(dm->numeroTabla(*dm->dataSet(QStringLiteral("cdsExtra11"))), 44);
    EXPECT_EQ(dm->lookup(QStringLiteral("cdsNumericas"))->lookupName(),
              QString::fromUtf8("ISPT y Númericas"));
    EXPECT_EQ(dm->lookup(QStringLiteral("cdsNumericas"))->lookupKeyField(), QStringLiteral("NU_CODIGO"));
    // A null from lookup() while dataSet() on the next line finds the same name shows that some
    // tables are plain data sets. Code that wants a lookup must be ready for null.
    EXPECT_EQ(dm->lookup(QStringLiteral("cdsSalMin")), nullptr);
    EXPECT_TRUE(dm->dataSet(QStringLiteral("cdsSalMin"))->usaCache());
    EXPECT_FALSE(dm->dataSet(QStringLiteral("cdsMotCheca"))->usaCache());
    EXPECT_EQ(dm->lookup(QStringLiteral("cdsNivel3"))->lookupActivoField(), QStringLiteral("TB_ACTIVO"));
    EXPECT_EQ(DmTablas::derechoTabla(14), 171);
    // Zero is the answer both for table 59 and for 99, so a caller cannot tell from the result
    // alone which kind of number it passed.
    EXPECT_EQ(DmTablas::derechoTabla(59), 0);
    EXPECT_EQ(DmTablas::derechoTabla(99), 0);
}

TEST_F(DmTablasTest, extraTablesOfTheEntityNumbers)
{
    // The entity numbers form two separate runs. In the first the extra table is the number less
    // 18 (22 gives cdsExtra4), in the second the number less 218 (228 gives cdsExtra10). The null
    // cases 18, 23 and 233 sit just outside the runs, where an off-by-one in either bound would
    // show.
    const struct
    {
        int entidad;
        const char *dataSet;
    } casos[] = {{19, "cdsExtra1"},   {22, "cdsExtra4"},   {223, "cdsExtra5"},
                 {228, "cdsExtra10"}, {229, "cdsExtra11"}, {232, "cdsExtra14"},
                 {23, nullptr},       {233, nullptr},      {18, nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entidad);
        VelaLookupDataSet *ds = dm->getEntidadAdicional(c.entidad);
        if (c.dataSet == nullptr) {
            EXPECT_EQ(ds, nullptr);
        } else {
            ASSERT_NE(ds, nullptr);
            EXPECT_EQ(ds->name(), QString::fromLatin1(c.dataSet));
        }
    }
}

TEST_F(DmTablasTest, answersTheSmallQuestionsOfTheClient)
{
    EXPECT_EQ(dm->getEstadoCURP(QStringLiteral("JAL")), QStringLiteral("JC"));
    // Blank and unknown state codes both give an empty string, not an error.
    EXPECT_EQ(dm->getEstadoCURP(QStringLiteral("  ")), QString());
    EXPECT_EQ(dm->getEstadoCURP(QStringLiteral("XX")), QString());
    EXPECT_EQ(dm->getConcepto(QStringLiteral("?"), true, true), 0);
    QString mensaje;
    // With no costing level configured, the query reports the reason through its argument and
    // returns false, while asking for the data set itself with true throws. Callers that can go on
    // without it should ask first.
    EXPECT_FALSE(dm->hayDataSetTransferencia(mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido."));
    EXPECT_THROW(dm->getDataSetTransferencia(true), Error);
    // Null here because no supervisor level has been set; supervisorsRowsAndTheirUsers sets the
    // global and gets a real table.
    EXPECT_EQ(dm->cdsSupervisores(), nullptr);
    dm->setLookupNames();
    EXPECT_EQ(dm->lookup(QStringLiteral("cdsNivel2"))->lookupName(), QStringLiteral("Nivel 2"));
}

TEST_F(DmTablasTest, savesEveryPostAtOnceAndOnlyWithChanges)
{
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsEstadoCivil"));
    ds.conectar();
    EXPECT_EQ(ds.recordCount(), 5);
    // Connecting alone leaves a cache file behind; numericTableEndToEnd relies on the same
    // behaviour when it reconnects with a new module.
    EXPECT_TRUE(QFile::exists(cache(QStringLiteral("cdsEstadoCivil"))));
    ds.append();
    ds.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("X"));
    ds.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Otro"));
    ds.post();
    // No enviar call comes before this: the post itself sent the row, which is why nothing is
    // pending and the server already counts it.
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM EDOCIVIL WHERE TB_CODIGO = 'X'"), 1);
    // A post without changes sends nothing and refuses nothing.
    ds.edit();
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);

    // The empty key is refused before anything is sent.
    ds.append();
    try {
        ds.post();
        ADD_FAILURE() << "sin error";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código No Puede Quedar Vacío"));
    }
    // A refused post leaves the row open in Insert state with its values, so the user can correct
    // it. It must be cancelled before the data set is used for anything else.
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.cancel();
}

TEST_F(DmTablasTest, aStateInUseCannotBeDeleted)
{
    // This town points to JAL through TB_ENTIDAD, which is what makes the state count as in use.
    sqlExec(
        demo(),
        QStringLiteral(
            "INSERT INTO MUNICIPIO (TB_CODIGO, TB_ELEMENT, TB_ENTIDAD) VALUES ('ZZ1', 'Zapopan', 'JAL')"));
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsEstado"));
    ds.conectar();
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
    DialogScript boxes;
    boxes.answer(mrOk);
    ds.deleteRecord();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Borrar"));
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QStringLiteral("No se Puede Borrar JAL, Tiene Registros Relacionados"));
    // The refused deletion must be undone locally too: the row is back and no change stays
    // pending, or the next send would try the deletion again.
    EXPECT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("JAL")));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(DmTablasTest, rulesOfTheKardexTypesAbsencesAndLevels)
{
    // The rules are the data set's; an in-memory table stands for the server's.
    VelaClientDataSet &kardex = *dm->dataSet(QStringLiteral("cdsMovKardex"));
    // Replaces the sending step: the edit is posted and the change log merged, so each post ends
    // as if a server had accepted it. The checks made before sending still run, and they are what
    // is tested.
    kardex.alEnviarDatos = [](VelaClientDataSet &d) {
        d.postData();
        d.mergeChangeLog();
    };
    // The fields are declared between init and createTempDataset because the in-memory table is
    // built from them.
    kardex.init();
    kardex.addStringField(QStringLiteral("TB_CODIGO"), 6);
    kardex.addStringField(QStringLiteral("TB_ELEMENT"), 30);
    kardex.addIntegerField(QStringLiteral("TB_NIVEL"));
    kardex.addStringField(QStringLiteral("TB_SISTEMA"), 1);
    kardex.createTempDataset();
    // Levels 10 and -1 lie just outside the accepted range, 9 and 0 are its ends. The pair ALTA
    // and alta shows that the reserved codes are compared with case: the lower-case one is
    // accepted. An empty error means that the post must succeed.
    const struct
    {
        const char *codigo;
        int nivel;
        const char *error;
    } casos[] = {{.codigo = "", .nivel = 1, .error = "El Código De Tipo De Kardex No Puede Quedar Vacío"},
                 {.codigo = "X1", .nivel = 10, .error = "El Valor De Nivel Debe Estar Entre 0 y 9"},
                 {.codigo = "X2", .nivel = -1, .error = "El Valor De Nivel Debe Estar Entre 0 y 9"},
                 {.codigo = "ALTA",
                  .nivel = 1,
                  .error = "El Código De Tipo De Kardex (ALTA) Está reservado por el Sistema"},
                 {.codigo = "alta", .nivel = 0, .error = ""},
                 {.codigo = "X3", .nivel = 9, .error = ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        kardex.append();
        // These defaults are read before the case writes its own values; afterwards the level
        // would show the case's number instead.
        EXPECT_EQ(kardex.field(QStringLiteral("TB_NIVEL")).asInteger(), 1);
        EXPECT_EQ(kardex.field(QStringLiteral("TB_SISTEMA")).asString(), QStringLiteral("N"));
        kardex.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(c.codigo));
        kardex.field(QStringLiteral("TB_NIVEL")).setAsInteger(c.nivel);
        QString error;
        try {
            kardex.post();
        } catch (const DataSetError &e) {
            error = e.message();
            // Drops the refused row, so the next case appends to a data set that is not still
            // inserting.
            kardex.cancel();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    // An existing row may keep a reserved code.
    kardex.append();
    // The row is posted as X4 first so that ALTA arrives through an edit. Appending with that same
    // code was refused above.
    kardex.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("X4"));
    kardex.post();
    kardex.edit();
    kardex.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("ALTA"));
    EXPECT_NO_THROW(kardex.post());

    VelaClientDataSet &nivel = *dm->dataSet(QStringLiteral("cdsNivel1"));
    nivel.conectar();
    nivel.append();
    EXPECT_EQ(nivel.field(QStringLiteral("TB_ACTIVO")).asString(), QStringLiteral("S"));
    try {
        // The space is refused by the assignment itself, before any post, so the row is still open
        // and is cancelled below.
        nivel.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("A B"));
        ADD_FAILURE() << "sin error";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Código No Puede Contener Espacios"));
    }
    nivel.cancel();
}

TEST_F(DmTablasTest, umaValuesOfTheMonthAndYear)
{
    VelaClientDataSet &uma = *dm->dataSet(QStringLiteral("cdsUma"));
    uma.conectar();
    ASSERT_FALSE(uma.isEmpty());
    uma.append();
    // Only UM_VALOR is entered in this test; the start date is already filled in when the row is
    // appended, and the row is found by it after the post.
    EXPECT_EQ(uma.field(QStringLiteral("UM_FEC_INI")).asDateTime(), DateTime::encodeDate(2027, 6, 15));
    uma.field(QStringLiteral("UM_VALOR")).setAsFloat(110.5);
    uma.post();
    ASSERT_TRUE(uma.locate(QStringLiteral("UM_FEC_INI"), DateTime::encodeDate(2027, 6, 15)));
    // 110.5 x 30.4 = 3359.2; a year of those months.
    EXPECT_DOUBLE_EQ(uma.field(QStringLiteral("UM_VALOR_MENSUAL")).asFloat(), 3359.20);
    EXPECT_DOUBLE_EQ(uma.field(QStringLiteral("UM_VALOR_ANUAL")).asFloat(), 40310.40);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM UMA WHERE UM_VALOR = 110.5"), 1);
    // This value shows where the rounding falls: 103.74 x 30.4 = 3153.696, rounded to 3153.70, and
    // 3153.70 x 12 = 37844.40. Multiplying the unrounded month would give 37844.35, so the year
    // must be taken from the rounded month.
    ASSERT_TRUE(uma.locate(QStringLiteral("UM_VALOR"), 103.74));
    EXPECT_DOUBLE_EQ(uma.field(QStringLiteral("UM_VALOR_MENSUAL")).asFloat(), 3153.70);
    EXPECT_DOUBLE_EQ(uma.field(QStringLiteral("UM_VALOR_ANUAL")).asFloat(), 37844.40);
    uma.append();
    uma.field(QStringLiteral("UM_VALOR")).setAsFloat(-1);
    EXPECT_THROW(uma.post(), DataSetError);
    uma.cancel();
}

// A numeric table added, modified, asked and deleted, as the list screen and the numeric table
// dialog drive it.
TEST_F(DmTablasTest, numericTableEndToEnd)
{
    // Four data sets share the work: lista is the list on screen, edita the header being edited,
    // periodos its starting dates, and renglones the brackets of the period that is current.
    VelaLookupDataSet &lista = *dm->lookup(QStringLiteral("cdsNumericas"));
    VelaClientDataSet &edita = *dm->dataSet(QStringLiteral("cdsEditNumericas"));
    VelaClientDataSet &periodos = *dm->dataSet(QStringLiteral("cdsTArt80"));
    VelaClientDataSet &renglones = *dm->dataSet(QStringLiteral("cdsArt80"));
    lista.conectar();
    const int antes = lista.recordCount();
    int abiertos = 0;
    // Stands in for the numeric table dialog. It opens nothing, so agregar and modificar return
    // with edita ready and the test fills it in by hand.
    dm->abreEdicion = [&abiertos](int tabla) {
        EXPECT_EQ(tabla, 4);
        ++abiertos;
    };
    lista.agregar();
    EXPECT_EQ(abiertos, 1);
    const int codigo = edita.field(QStringLiteral("NU_CODIGO")).asInteger();
    EXPECT_EQ(codigo, filas("SELECT MAX(NU_CODIGO) FROM NUMERICA") + 1);
    // A new table already comes with one period. It is moved to 2020 below instead of appending
    // another, which keeps the final count at two periods.
    ASSERT_EQ(periodos.recordCount(), 1);
    EXPECT_EQ(periodos.field(QStringLiteral("TI_INICIO")).asDateTime(), DateTime::encodeDate(2027, 7, 1));
    edita.field(QStringLiteral("NU_DESCRIP")).setAsString(QStringLiteral("Puntos"));
    periodos.edit();
    periodos.field(QStringLiteral("TI_INICIO")).setAsDateTime(DateTime::encodeDate(2020, 1, 1));
    periodos.post();
    // Brackets go to whichever period is current, so both rows must be posted before the 2021
    // period is appended.
    for (const auto &[li, cuota] : {std::pair{0.0, 10.0}, std::pair{100.0, 20.0}}) {
        renglones.append();
        renglones.field(QStringLiteral("A80_LI")).setAsFloat(li);
        renglones.field(QStringLiteral("A80_CUOTA")).setAsFloat(cuota);
        renglones.post();
    }
    periodos.append();
    periodos.field(QStringLiteral("TI_INICIO")).setAsDateTime(DateTime::encodeDate(2021, 1, 1));
    periodos.post();
    for (const auto &[li, cuota] : {std::pair{0.0, 11.0}, std::pair{100.0, 21.0}}) {
        renglones.append();
        renglones.field(QStringLiteral("A80_LI")).setAsFloat(li);
        renglones.field(QStringLiteral("A80_CUOTA")).setAsFloat(cuota);
        renglones.post();
    }
    // Work on the periods and brackets keeps the header in edit, so one enviar carries all three
    // levels. The server then holds 4 brackets, two for each of two periods.
    EXPECT_TRUE(edita.isEditing());
    edita.enviar();
    EXPECT_EQ(edita.changeCount(), 0);
    EXPECT_EQ(lista.recordCount(), antes + 1);
    EXPECT_EQ(lista.field(QStringLiteral("NU_CODIGO")).asInteger(), codigo);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM ART_80 WHERE NU_CODIGO = %1").arg(codigo)), 4);
    // The periods are listed newest first, each as a numeric date, an equals sign and the short
    // date.
    EXPECT_EQ(dm->cargaListaTArt80(), QStringList({fechaNumerica(DateTime::encodeDate(2021, 1, 1)) + u'=' +
                                                       fechaCorta(DateTime::encodeDate(2021, 1, 1)),
                                                   fechaNumerica(DateTime::encodeDate(2020, 1, 1)) + u'=' +
                                                       fechaCorta(DateTime::encodeDate(2020, 1, 1))}));

    // The date picks the latest period already started, then the value picks the highest lower
    // limit it reaches. For 150 in June 2021 that is the 2021 period and limit 100, quota 21; in
    // June 2020 the same value gives 20. A date before the first period gives 0.
    const struct
    {
        double valor;
        DateTime fecha;
        double cuota;
    } cuotas[] = {{150, DateTime::encodeDate(2021, 6, 15), 21},
                  {150, DateTime::encodeDate(2020, 6, 15), 20},
                  {50, DateTime::encodeDate(2021, 6, 15), 11},
                  {500, DateTime::encodeDate(2019, 12, 31), 0}};
    for (const auto &c : cuotas) {
        EXPECT_DOUBLE_EQ(dm->getNumericaCuota(codigo, c.fecha, c.valor), c.cuota);
    }
    EXPECT_DOUBLE_EQ(dm->getNumericaCuota(9999, DateTime::encodeDate(2021, 6, 15), 50), 0);

    // Modify: the 2021 period's lowest bracket starts at 100; value 50 then takes the 2020 quota.
    ASSERT_TRUE(lista.locate(QStringLiteral("NU_CODIGO"), codigo));
    lista.modificar();
    EXPECT_EQ(abiertos, 2);
    EXPECT_EQ(periodos.field(QStringLiteral("TI_INICIO")).asDateTime(), DateTime::encodeDate(2021, 1, 1));
    // The first bracket is the one from 0, so deleting it leaves 2021 with only the bracket from
    // 100.
    renglones.first();
    renglones.deleteRecord();
    EXPECT_TRUE(edita.isEditing());
    edita.enviar();
    // The period is therefore not chosen by date alone: one whose lowest limit is above the value
    // is passed over for an earlier one, instead of giving 0.
    EXPECT_DOUBLE_EQ(dm->getNumericaCuota(codigo, DateTime::encodeDate(2021, 6, 15), 50), 10);

    // A duplicate code is refused by the server with the reconcile text and stays pending.
    lista.agregar();
    // Overwrites the code that agregar proposed with one that is already taken, so the clash
    // appears only when the row is sent.
    edita.field(QStringLiteral("NU_CODIGO")).setAsInteger(1);
    edita.field(QStringLiteral("NU_DESCRIP")).setAsString(QStringLiteral("Repetida"));
    {
        DialogScript boxes;
        boxes.answer({mrOk, mrOk});
        edita.enviar();
        ASSERT_GE(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
    }
    EXPECT_GT(edita.changeCount(), 0);
    // The refused row would otherwise stay in the change log and be sent again with later work.
    edita.cancelUpdates();

    // Delete the whole table: its periods and brackets go with it.
    ASSERT_TRUE(lista.locate(QStringLiteral("NU_CODIGO"), codigo));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        lista.borrar();
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM NUMERICA WHERE NU_CODIGO = %1").arg(codigo)), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM TART80 WHERE NU_CODIGO = %1").arg(codigo)), 0);
    EXPECT_EQ(lista.recordCount(), antes);

    // The list came from the cache file the next time the program runs.
    sqlExec(demo(), QStringLiteral("UPDATE NUMERICA SET NU_DESCRIP = 'Cambiada' WHERE NU_CODIGO = 1"));
    nuevoModulo();
    VelaLookupDataSet &otra = *dm->lookup(QStringLiteral("cdsNumericas"));
    otra.conectar();
    ASSERT_TRUE(otra.locate(QStringLiteral("NU_CODIGO"), 1));
    EXPECT_EQ(otra.field(QStringLiteral("NU_DESCRIP")).asString(), QStringLiteral("ISR mensual"));
    otra.refrescar();
    ASSERT_TRUE(otra.locate(QStringLiteral("NU_CODIGO"), 1));
    EXPECT_EQ(otra.field(QStringLiteral("NU_DESCRIP")).asString(), QStringLiteral("Cambiada"));
}

} // namespace cardo

namespace cardo {

// Supervisors on org level 1: codes from a person's initials, and the assignment of rows to
// users 5 and 7.
TEST_F(DmTablasTest, supervisorsRowsAndTheirUsers)
{
    // The value is the number of the org level: "1" makes cdsNivel1 the supervisors' table.
    globales[DmTablas::kGlobalNivelSupervisores] = QStringLiteral("1");
    ASSERT_EQ(dm->cdsSupervisores(), dm->lookup(QStringLiteral("cdsNivel1")));
    // Codes are three capitals and a counter: juan Pérez López gives JPL1, and Julia Paz Luna
    // shares the initials and gets JPL2. The third call repeats the first name in another case and
    // adds no row. A blank last name still yields three letters, ARZ1.
    dm->agregarSupervisor(QStringLiteral("juan"), QStringLiteral("Pérez"), QStringLiteral("López"));
    dm->agregarSupervisor(QStringLiteral("Julia"), QStringLiteral("Paz"), QStringLiteral("Luna"));
    dm->agregarSupervisor(QStringLiteral("Juan"), QStringLiteral("Pérez"), QStringLiteral("López"));
    dm->agregarSupervisor(QStringLiteral("Ana"), QStringLiteral("Ruiz"), QStringLiteral(" "));
    EXPECT_TRUE(dm->lAgregarSuper());
    EXPECT_EQ(filas("SELECT COUNT(*) FROM NIVEL1 WHERE TB_CODIGO IN ('JPL1', 'JPL2', 'ARZ1')"), 3);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM NIVEL1"), 7);

    // Sets up one row of each kind for user 5: ADM and PROD are his, VTAS belongs to user 7, and
    // ALM is left as it was.
    sqlExec(demo(), QStringLiteral("UPDATE NIVEL1 SET US_CODIGO = 5 WHERE TB_CODIGO IN ('ADM', 'PROD')"));
    sqlExec(demo(), QStringLiteral("UPDATE NIVEL1 SET US_CODIGO = 7 WHERE TB_CODIGO = 'VTAS'"));
    dm->enrolamientoSupervisor();
    EXPECT_FALSE(dm->verificarNiveles());
    // Loading the user's levels must follow enrolamientoSupervisor; verificarNiveles turns from
    // false to true across these steps.
    dm->cargaSuperNiveles(5);
    EXPECT_EQ(dm->usrSprAntes(), QStringLiteral("ADM,PROD"));
    VelaLookupDataSet &asigna = dm->cdsAsignaEnrolamientoSupervisor();
    // Returns the tick and whether the row may be changed. It also moves the cursor to that row,
    // which the editing loop below depends on.
    const auto fila = [&asigna](const char *codigo) {
        EXPECT_TRUE(asigna.locate(QStringLiteral("Codigo"), QString::fromLatin1(codigo)));
        return std::pair{asigna.field(QStringLiteral("Equipo")).asBoolean(),
                         asigna.field(QStringLiteral("Enabled")).asBoolean()};
    };
    EXPECT_EQ(fila("ADM"), std::pair(true, true));
    EXPECT_EQ(fila("ALM"), std::pair(false, true));
    // Another user's row is shown unticked and disabled, while a free one such as ALM is unticked
    // but enabled.
    EXPECT_EQ(fila("VTAS"), std::pair(false, false));
    EXPECT_TRUE(dm->verificarNiveles());

    // Untick PROD, tick ALM and VTAS (another user's): PROD is freed, ALM assigned, VTAS kept.
    for (const auto &[codigo, equipo] :
         {std::pair{"PROD", false}, std::pair{"ALM", true}, std::pair{"VTAS", true}}) {
        fila(codigo);
        asigna.edit();
        // The field can still be set on the disabled VTAS row, so it is the save that has to leave
        // user 7's assignment alone.
        asigna.field(QStringLiteral("Equipo")).setAsBoolean(equipo);
        asigna.post();
    }
    dm->grabaNivelUsuarioSuper(5, false);
    const auto usuario = [this](const char *codigo) {
        // COALESCE makes a null user read as 0, so a freed row passes whether it is stored as null
        // or as zero.
        return filas(QStringLiteral("SELECT COALESCE(US_CODIGO, 0) FROM NIVEL1 WHERE TB_CODIGO = '%1'")
                         .arg(QString::fromLatin1(codigo)));
    };
    EXPECT_EQ(usuario("ADM"), 5);
    EXPECT_EQ(usuario("PROD"), 0);
    EXPECT_EQ(usuario("ALM"), 5);
    EXPECT_EQ(usuario("VTAS"), 7);

    // Level "0" counts as no supervisor level, and the change takes effect at once on the same
    // module.
    globales[DmTablas::kGlobalNivelSupervisores] = QStringLiteral("0");
    EXPECT_EQ(dm->cdsSupervisores(), nullptr);
}

} // namespace cardo
