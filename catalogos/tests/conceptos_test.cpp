#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/tests/usuarios_prueba.h"
#include "catalogos/conceptos.h"
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"

#include <functional>

namespace cardo {

// The payroll concepts of the catalogs module against the stand-in server, signed in as the demo's
// administrator in a test database; the shell's change notices and the dialog's previous code are written
// down.
class ConceptosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        SesionConceptos s;
        s.setDataChange = [this](const std::vector<int> &e) { avisos.push_back(e); };
        s.olvidaCodigoAnterior = [this] { ++olvidos; };
        ConceptosCatalogos::setSesion(*catalogos, std::move(s));
        // A test database: the saves need no authorization.
        autorizacionConceptos(*catalogos).sesion.baseDatosPrueba = [] { return true; };
    }

    VelaLookupDataSet &lista() { return catalogos->cdsConceptos(); }
    Field &campo(ClientDataSet &ds, const char *nombre) { return ds.field(QString::fromLatin1(nombre)); }
    QVariant enServidor(const QString &sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(demo(), sql, valores);
    }
    int conceptosEnServidor() { return enServidor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO")).toInt(); }
    void ubica(ClientDataSet &ds, int numero)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("CO_NUMERO"), OleVariant(numero))) << numero;
    }
    // The message of the error that the action raises; empty when it raises none.
    static QString errorDe(const std::function<void()> &accion)
    {
        try {
            accion();
        } catch (const Error &e) {
            return e.message();
        }
        return {};
    }
    void acumula(int concepto)
    {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO ACUMULA (CB_CODIGO, AC_YEAR, CO_NUMERO, AC_MES_01, AC_ANUAL) "
                               "VALUES (1, 2027, ?, 1500, 1500)"),
                {concepto});
    }

    std::vector<std::vector<int>> avisos;
    int olvidos = 0;
};

// A new concept takes the number after the highest user concept, below the system's; once 999 is
// used the number is left for the user to type. An insert into the dialog's one-row concept
// numbers from the whole list too, and the lookup copies the list being inserted into.
TEST_F(ConceptosTest, numbersANewConceptAfterTheHighestUserConcept)
{
    const struct
    {
        const char *caso;
        int desde; // user concepts desde..hasta are added on the server
        int hasta;
        int esperado; // 0: the number stays empty
    } casos[] = {
        {"demo", 0, -1, 75},
        {"1 a 998 y los del sistema", 75, 998, 999},
        {"999 ocupado", 999, 999, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        {
            SqlTransaction t(demo());
            for (int n = c.desde; n <= c.hasta; ++n) {
                sqlExec(demo(),
                        QStringLiteral(
                            "INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP, CO_ACTIVO, CO_TIPO) VALUES (?, "
                            "'Concepto', 'S', 1)"),
                        {n});
            }
            t.commit();
        }
        sqlExec(demo(), QStringLiteral("INSERT INTO CONCEPTO (CO_NUMERO, CO_DESCRIP) SELECT 1003, 'Sistema' "
                                       "WHERE NOT EXISTS (SELECT 1 FROM CONCEPTO WHERE CO_NUMERO = 1003)"));
        lista().refrescar();
        lista().append();
        const Field &numero = campo(lista(), "CO_NUMERO");
        if (c.esperado == 0) {
            EXPECT_TRUE(numero.isNull());
        } else {
            EXPECT_EQ(numero.asInteger(), c.esperado);
        }
        EXPECT_EQ(ConceptosCatalogos::estado(*catalogos).ultimoConcepto,
                  c.esperado == 0 ? 999 : c.esperado - 1);
        EXPECT_EQ(catalogos->cdsConceptosLookUp().recordCount(), lista().recordCount());
        EXPECT_EQ(campo(lista(), "CO_TIPO").asInteger(), 1);
        EXPECT_EQ(campo(lista(), "CO_TIMBRA").asString(), QStringLiteral("S"));
        EXPECT_EQ(campo(lista(), "CO_MENSUAL").asString(), QStringLiteral("N"));
        lista().cancel();
    }

    // The dialog opens on a concept that the server does not have yet.
    sqlExec(demo(), QStringLiteral("DELETE FROM CONCEPTO WHERE CO_NUMERO BETWEEN 75 AND 999"));
    lista().refrescar();
    lista().append();
    VelaLookupDataSet &detalle = catalogos->cdsConceptoDetalle();
    detalle.refrescar();
    EXPECT_EQ(detalle.state(), DataSetState::Insert);
    EXPECT_EQ(campo(detalle, "CO_NUMERO").asInteger(), 75);
    EXPECT_EQ(campo(detalle, "CO_SUMRECI").asString(), QStringLiteral("S"));
    detalle.cancel();
    lista().cancel();
}

// The number is checked as it is typed: the system's numbers and zero are refused with their
// texts and the field keeps what it held.
TEST_F(ConceptosTest, refusesATypedReservedOrZeroNumber)
{
    lista().conectar();
    lista().append();
    const struct
    {
        int numero;
        const char *mensaje;
    } casos[] = {
        {1000, "Los Conceptos Mayores a 1000 son para uso Exclusivo del Sistema.\n"
               "Indicar un Número de Concepto Menor o Igual a 999"},
        {0, "El número de concepto debe ser mayor que cero"},
        {-3, "El número de concepto debe ser mayor que cero"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(errorDe([&] { campo(lista(), "CO_NUMERO").setAsInteger(c.numero); }),
                  QString::fromUtf8(c.mensaje));
        EXPECT_EQ(campo(lista(), "CO_NUMERO").asInteger(), 75);
    }
    campo(lista(), "CO_NUMERO").setAsInteger(999);
    EXPECT_EQ(campo(lista(), "CO_NUMERO").asInteger(), 999);
    lista().cancel();
}

// A change of a SAT class empties its type, the exemption kind and the bridge concept; the bridge
// concept stays only for the kinds that use it; a concept that is not stamped keeps no SAT data.
TEST_F(ConceptosTest, satFieldsFollowWhatTheyDependOn)
{
    const struct
    {
        const char *campo;
        const char *valor;
        const char *quedan; // CO_SAT_CLP,CO_SAT_TPP,CO_SAT_CLN,CO_SAT_TPN,CO_SAT_EXE,CO_SAT_CON
    } casos[] = {
        {"CO_SAT_CLP", "2", "2,,1,D002,0,0"},     {"CO_SAT_CLN", "2", "1,001,2,,0,0"},
        {"CO_SAT_EXE", "6", "1,001,1,D002,6,10"}, {"CO_SAT_EXE", "2", "1,001,1,D002,2,0"},
        {"CO_SAT_EXE", "1", "1,001,1,D002,1,0"},  {"CO_TIMBRA", "N", "0,,0,,0,0"},
        {"CO_TIMBRA", "S", "1,001,1,D002,3,10"},
    };
    lista().conectar();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
        ubica(lista(), 5);
        lista().edit();
        campo(lista(), "CO_SAT_CLP").setAsInteger(1);
        campo(lista(), "CO_SAT_TPP").setAsString(QStringLiteral("001"));
        campo(lista(), "CO_SAT_CLN").setAsInteger(1);
        campo(lista(), "CO_SAT_TPN").setAsString(QStringLiteral("D002"));
        campo(lista(), "CO_SAT_EXE").setAsInteger(3);
        campo(lista(), "CO_SAT_CON").setAsInteger(10);
        campo(lista(), c.campo).setAsString(QString::fromLatin1(c.valor));
        QStringList quedan;
        for (const char *n :
             {"CO_SAT_CLP", "CO_SAT_TPP", "CO_SAT_CLN", "CO_SAT_TPN", "CO_SAT_EXE", "CO_SAT_CON"}) {
            quedan << campo(lista(), n).asString();
        }
        EXPECT_EQ(quedan.join(QLatin1Char(',')), QString::fromLatin1(c.quedan));
        lista().cancel();
    }
    ubica(lista(), 51);
    EXPECT_EQ(campo(lista(), "POS_NAME").asString(), QStringLiteral("ISR"));
    EXPECT_EQ(campo(lista(), "CO_TIPO").displayText(), QString::fromUtf8("Deducción"));
    EXPECT_EQ(campo(lista(), "CO_SAT_CLP").displayText(), QString::fromUtf8("Deducción"));
    EXPECT_EQ(campo(lista(), "CO_USO_NOM").displayText(), QStringLiteral("Todas"));
}

// Each check before a post raises its text: nothing reaches the server and the row stays in edit
// with what the user typed.
TEST_F(ConceptosTest, checksBeforePostKeepTheRowInEdit)
{
    // Concept 2 stands for one without amounts: the demo's accumulated history of it goes.
    sqlExec(demo(), QStringLiteral("DELETE FROM ACUMULA WHERE CO_NUMERO = 2"));
    acumula(1);
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET ID_NUMERO = 7 WHERE CO_NUMERO IN (1, 2)"));
    const struct
    {
        const char *caso;
        int concepto; // 0: a new one
        std::function<void(ClientDataSet &)> cambia;
        const char *mensaje; // nullptr: the post goes through
    } casos[] = {
        {"sin número", 0, [](ClientDataSet &d) { d.field(QStringLiteral("CO_NUMERO")).clear(); },
         "El número de concepto debe ser mayor que cero"},
        {"límites", 5,
         [](ClientDataSet &d) {
             d.field(QStringLiteral("CO_VER_INF")).setAsString(QStringLiteral("S"));
             d.field(QStringLiteral("CO_VER_SUP")).setAsString(QStringLiteral("S"));
             d.field(QStringLiteral("CO_LIM_INF")).setAsFloat(500);
             d.field(QStringLiteral("CO_LIM_SUP")).setAsFloat(100);
         },
         "El Límite Inferior no puede ser mayor al Límite Superior"},
        {"tipo positivo", 0, [](ClientDataSet &d) { d.field(QStringLiteral("CO_SAT_CLP")).setAsInteger(1); },
         "Tipo de Percepción/Deducción en Montos Positivos no puede quedar vacío"},
        {"tipo negativo", 5,
         [](ClientDataSet &d) {
             d.field(QStringLiteral("CO_SAT_CLN")).setAsInteger(2);
             d.field(QStringLiteral("CO_SAT_TPN")).setAsString(QStringLiteral("  "));
         },
         "Tipo de Percepción/Deducción en Montos Negativos no puede quedar vacío"},
        {"puente", 5, [](ClientDataSet &d) { d.field(QStringLiteral("CO_SAT_EXE")).setAsInteger(3); },
         "Concepto para Gravado/Exento debe estar capturado"},
        {"tipo de un calculado", 1,
         [](ClientDataSet &d) { d.field(QStringLiteral("CO_TIPO")).setAsInteger(2); },
         "No es posible cambiar el Tipo de concepto ya que se pueden afectar los montos que ya se cuentan "
         "calculados."},
        {"identidad de un calculado", 1,
         [](ClientDataSet &d) { d.field(QStringLiteral("ID_NUMERO")).setAsInteger(8); },
         "No se puede modificar Identidad ya que el concepto cuenta con montos calculados o en acumulados."},
        {"identidad de uno sin montos", 2,
         [](ClientDataSet &d) { d.field(QStringLiteral("ID_NUMERO")).setAsInteger(8); }, nullptr},
    };
    lista().conectar();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int antes = conceptosEnServidor();
        if (c.concepto == 0) {
            lista().append();
            campo(lista(), "CO_DESCRIP").setAsString(QString::fromUtf8("Compensación"));
        } else {
            ubica(lista(), c.concepto);
            lista().edit();
        }
        c.cambia(lista());
        const DataSetState estado = lista().state();
        const QString typed = campo(lista(), "CO_DESCRIP").asString();
        const QString error = errorDe([&] { lista().post(); });
        if (c.mensaje == nullptr) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(lista().changeCount(), 0);
            continue;
        }
        EXPECT_EQ(error, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(lista().state(), estado);
        EXPECT_EQ(campo(lista(), "CO_DESCRIP").asString(), typed);
        EXPECT_EQ(conceptosEnServidor(), antes);
        EXPECT_TRUE(avisos.empty());
        lista().cancel();
        EXPECT_EQ(lista().changeCount(), 0);
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT ID_NUMERO FROM CONCEPTO WHERE CO_NUMERO = 2")).toInt(), 8);

    // While concepts are imported or exported a kind change of a calculated concept goes on.
    autorizacionConceptos(*catalogos).exportarConcepto = true;
    ubica(lista(), 1);
    lista().edit();
    campo(lista(), "CO_TIPO").setAsInteger(4);
    EXPECT_EQ(errorDe([&] { lista().post(); }), QString());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_TIPO FROM CONCEPTO WHERE CO_NUMERO = 1")).toInt(), 4);
}

// The concepts under concept security run the same checks of their values: each refusal keeps the
// detail in edit with the user's input and sends nothing; a post that passes them writes the note
// as a blank and the document as its file name only, and is followed up as every concept save.
TEST_F(ConceptosTest, conceptSecurityRunsTheSameValueChecks)
{
    const auto pon = [](ClientDataSet &d, const char *nombre, const QVariant &valor) {
        Field &f = d.field(QString::fromLatin1(nombre));
        if (valor.typeId() == QMetaType::QString) {
            f.setAsString(valor.toString());
        } else {
            f.setAsInteger(valor.toInt());
        }
    };
    const struct
    {
        const char *caso;
        std::vector<std::pair<const char *, QVariant>> valores;
        const char *mensaje;
    } casos[] = {
        {"límites",
         {{"CO_VER_INF", QStringLiteral("S")},
          {"CO_VER_SUP", QStringLiteral("S")},
          {"CO_LIM_INF", 500},
          {"CO_LIM_SUP", 100}},
         "El Límite Inferior no puede ser mayor al Límite Superior"},
        {"tipo positivo",
         {{"CO_SAT_CLP", 1}, {"CO_SAT_TPP", QStringLiteral(" ")}},
         "Tipo de Percepción/Deducción en Montos Positivos no puede quedar vacío"},
        {"tipo negativo",
         {{"CO_SAT_CLN", 2}, {"CO_SAT_TPN", QString()}},
         "Tipo de Percepción/Deducción en Montos Negativos no puede quedar vacío"},
        {"puente",
         {{"CO_SAT_EXE", 6}, {"CO_SAT_CON", 0}},
         "Concepto para Gravado/Exento debe estar capturado"},
    };
    VelaLookupDataSet &seguridad = catalogos->cdsConceptosSeguridad();
    VelaLookupDataSet &detalle = catalogos->cdsConceptoSeguridadDetalle();
    seguridad.conectar();
    ubica(seguridad, 5);
    detalle.refrescar();
    const QString guardado =
        enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 5")).toString();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        detalle.edit();
        campo(detalle, "CO_DESCRIP").setAsString(QString::fromUtf8("Prima dominical ajustada"));
        for (const auto &[nombre, valor] : c.valores) {
            pon(detalle, nombre, valor);
        }
        EXPECT_EQ(errorDe([&] { detalle.post(); }), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(detalle.state(), DataSetState::Edit);
        EXPECT_EQ(campo(detalle, "CO_DESCRIP").asString(), QString::fromUtf8("Prima dominical ajustada"));
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CO_DESCRIP FROM CONCEPTO WHERE CO_NUMERO = 5")).toString(),
            guardado);
        EXPECT_TRUE(avisos.empty());
        detalle.cancel();
        EXPECT_EQ(detalle.changeCount(), 0);
    }

    detalle.edit();
    campo(detalle, "CO_NOTA").setAsString(QStringLiteral("   "));
    campo(detalle, "CO_D_NOM").setAsString(QStringLiteral("C:\\Nómina\\Formatos\\prima_dominical.pdf"));
    EXPECT_EQ(errorDe([&] { detalle.post(); }), QString());
    EXPECT_EQ(detalle.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_NOTA FROM CONCEPTO WHERE CO_NUMERO = 5")).toString(),
              QStringLiteral(" "));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_D_NOM FROM CONCEPTO WHERE CO_NUMERO = 5")).toString(),
              QStringLiteral("prima_dominical.pdf"));
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{1, 120}}));
    EXPECT_EQ(ConceptosCatalogos::estado(*catalogos).pUltimoConcepto, 5);
    EXPECT_EQ(olvidos, 1);
    EXPECT_EQ(seguridad.field(QStringLiteral("CO_NUMERO")).asInteger(), 5);
}

// A system concept, one with calculated amounts and one of a reserved identity (the overtime's) are
// not deleted: the error says why and the row stays, here and on the server.
TEST_F(ConceptosTest, refusesDeletingSystemAndCalculatedConcepts)
{
    const char *const kNoBorrar = "No es posible eliminar el concepto ya que cuenta con montos calculados, "
                                  "acumulados o tiene Identidad reservada asignada";
    acumula(60);
    const struct
    {
        int concepto;
        const char *mensaje;
    } casos[] = {
        {1001, "Los Conceptos Mayores a 1000 son para uso Exclusivo del Sistema.\n"
               "Indicar un Número de Concepto Menor o Igual a 999"},
        {60, kNoBorrar},
        {3, kNoBorrar},
    };
    lista().conectar();
    const int filas = lista().recordCount();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.concepto);
        ubica(lista(), c.concepto);
        EXPECT_EQ(errorDe([&] { lista().deleteRecord(); }), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(lista().recordCount(), filas);
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO = ?"), {c.concepto})
                .toInt(),
            1);
    }
    ubica(lista(), 74);
    lista().deleteRecord();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO WHERE CO_NUMERO = 74")).toInt(), 0);
    EXPECT_EQ(avisos.size(), 1u);
}

// A clean save tells the shell, remembers the concept, refreshes the lookup, has the server
// renumber the priorities and forgets the dialog's previous code; the dialog's concept also
// refreshes the list and stands on it. A save that the server refuses does none of that and keeps
// the user's values pending.
TEST_F(ConceptosTest, aCleanSaveIsFollowedUpAndARefusedOneKeepsTheInput)
{
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_PS_PRIO = 9 WHERE CO_NUMERO = 61"));
    VelaLookupDataSet &lookup = catalogos->cdsConceptosLookUp();
    lookup.conectar();
    lista().conectar();
    ubica(lista(), 5);
    lista().edit();
    campo(lista(), "CO_DESCRIP").setAsString(QStringLiteral("Prima vacacional 25%"));
    lista().post();
    EXPECT_EQ(lista().changeCount(), 0);
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{1, 120}}));
    EXPECT_EQ(ConceptosCatalogos::estado(*catalogos).pUltimoConcepto, 5);
    EXPECT_EQ(olvidos, 1);
    EXPECT_EQ(lookup.getDescripcion(QStringLiteral("5")), QStringLiteral("Prima vacacional 25%"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_PS_PRIO FROM CONCEPTO WHERE CO_NUMERO = 61")).toInt(), 3);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT MAX(KC_VERSION) FROM KAR_CONCEP WHERE CO_NUMERO = 5")).toInt(), 2);
    EXPECT_EQ(campo(lista(), "CO_NUMERO").asInteger(), 5);

    // Another user changed the concept meanwhile: one box, no follow-up, the input stays.
    sqlExec(demo(),
            QStringLiteral("UPDATE CONCEPTO SET CO_DESCRIP = 'Otra', CO_PS_PRIO = 0 WHERE CO_NUMERO IN "
                           "(6, 61)"));
    ubica(lista(), 6);
    lista().edit();
    campo(lista(), "CO_DESCRIP").setAsString(QStringLiteral("Aguinaldo 30 días"));
    {
        DialogScript script;
        script.answer(mrOk);
        lista().post();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    EXPECT_EQ(avisos.size(), 1u);
    EXPECT_EQ(olvidos, 1);
    EXPECT_EQ(lista().changeCount(), 1);
    EXPECT_EQ(campo(lista(), "CO_DESCRIP").asString(), QString::fromUtf8("Aguinaldo 30 días"));
    EXPECT_EQ(lookup.getDescripcion(QStringLiteral("6")), QStringLiteral("Aguinaldo"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_PS_PRIO FROM CONCEPTO WHERE CO_NUMERO = 61")).toInt(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT MAX(KC_VERSION) FROM KAR_CONCEP WHERE CO_NUMERO = 6")).toInt(), 1);
    lista().cancelUpdates();

    // The dialog's concept: saved whole, then the list is fetched again and stands on it.
    ubica(lista(), 10);
    VelaLookupDataSet &detalle = catalogos->cdsConceptoDetalle();
    detalle.refrescar();
    ASSERT_EQ(detalle.recordCount(), 1);
    detalle.edit();
    campo(detalle, "CO_FORMULA").setAsString(QStringLiteral("SALARIO * DIAS_PAGADOS * 0.12"));
    campo(detalle, "CO_DESCRIP").setAsString(QStringLiteral("Premio de puntualidad 12%"));
    detalle.post();
    EXPECT_EQ(detalle.changeCount(), 0);
    EXPECT_EQ(avisos.size(), 2u);
    EXPECT_EQ(campo(lista(), "CO_NUMERO").asInteger(), 10);
    EXPECT_EQ(campo(lista(), "CO_DESCRIP").asString(), QStringLiteral("Premio de puntualidad 12%"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CO_FORMULA FROM CONCEPTO WHERE CO_NUMERO = 10")).toString(),
              QStringLiteral("SALARIO * DIAS_PAGADOS * 0.12"));
}

// The access groups of a concept: every group but the administrators', the concept's own marked,
// an unknown code kept as a marked "code= ???"; unloading writes back the marked codes in order.
TEST_F(ConceptosTest, loadsAndUnloadsTheAccessGroups)
{
    siembraUsuariosDePrueba(server->storage()); // groups 1 and 2 only: 5 is unknown
    sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_GPO_ACC = '2,5' WHERE CO_NUMERO = 12"));
    lista().conectar();
    ubica(lista(), 12);
    std::vector<GrupoConcepto> grupos{{QStringLiteral("viejo=Se borra"), 1}};
    ConceptosCatalogos::cargaListaGrupos(*catalogos, grupos);
    QStringList items;
    for (const GrupoConcepto &g : grupos) {
        items << QStringLiteral("%1:%2").arg(g.texto).arg(g.marca);
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("2=Usuarios:1"), QStringLiteral("5= ???:1")}));

    ConceptosCatalogos::descargaListaGrupos(*catalogos, grupos);
    EXPECT_EQ(lista().state(), DataSetState::Edit);
    EXPECT_EQ(campo(lista(), "CO_GPO_ACC").asString(), QStringLiteral("2,5"));
    grupos[0].marca = 0;
    ConceptosCatalogos::descargaListaGrupos(*catalogos, grupos);
    EXPECT_EQ(campo(lista(), "CO_GPO_ACC").asString(), QStringLiteral("5"));
    grupos[1].marca = 0;
    ConceptosCatalogos::descargaListaGrupos(*catalogos, grupos);
    EXPECT_EQ(campo(lista(), "CO_GPO_ACC").asString(), QString());
    lista().post();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COALESCE(CO_GPO_ACC, '') FROM CONCEPTO WHERE CO_NUMERO = 12"))
                  .toString(),
              QString());
}

// The bridge concept's search offers only the company obligations of exempt class while the
// dialog's exemption kind takes one; otherwise the whole lookup, which keeps no filter behind.
TEST_F(ConceptosTest, theLookupSearchFiltersForTheBridgeConcept)
{
    VelaLookupDataSet &lookup = catalogos->cdsConceptosLookUp();
    lookup.conectar();
    QStringList filtros;
    EstadoConceptos &e = ConceptosCatalogos::estado(*catalogos);
    e.buscaConceptos = [&filtros](VelaLookupDataSet &ds, const QString &filtro, QString &codigo,
                                  QString &descripcion) {
        filtros << filtro + QLatin1Char('|') + ds.filter();
        codigo = QStringLiteral("1000");
        descripcion = ds.getDescripcion(codigo);
        return true;
    };
    lookup.setFilter(QStringLiteral("CO_TIPO = 1"));
    for (const int modo : {3, 0}) {
        e.modoBusqueda = modo;
        QString codigo;
        QString descripcion;
        EXPECT_TRUE(lookup.search(QString(), codigo, descripcion));
        EXPECT_EQ(descripcion, QStringLiteral("Total de percepciones"));
    }
    EXPECT_EQ(filtros,
              (QStringList{QStringLiteral("( CO_TIPO = 3 ) and ( CO_SAT_CLP = 3 )|"), QStringLiteral("|")}));
}

} // namespace cardo
