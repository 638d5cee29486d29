/*
 * Checks the search filter as plain text first, then drives the dictionary module through a
 * logged-in session against the test server. The module reaches the session, the active period and
 * the payroll values only through the functions of the context that entra() fills, so a test
 * steers it by changing what they return. The request counts kept by forwarder show which answers
 * come from data already held and which cost another trip to the server. The tests with a session
 * call entra() first, because it is what creates dm.
 */
#include "reportes/diccionario/dm_diccionario.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/campo_master.h"
#include "session/tests/sesion_e2e_support.h"

#include <gtest/gtest.h>

namespace cardo {

// A text that carries its own % is taken as the whole pattern, so cb%pat gains no wildcards at its
// ends even though its six characters would otherwise be wrapped in them. The side that is not
// searched gets '%', which matches every non-null value.
TEST(DmDiccionarioFiltro, theFieldSearchPatternsFollowTheLengthOfTheName)
{
    // One arg() call replaces both %1 marks, because they bear the same number. The two halves are
    // filled separately and then joined, so a % inside an inserted pattern cannot be taken for a
    // mark.
    const QString resto =
        QStringLiteral(") AND ( ( UPPER( AT_TITULO ) LIKE %1) OR ( UPPER( AT_CLAVES ) LIKE %1) ) ");
    const struct
    {
        const char *texto;
        bool porNombre;
        const char *campo;
        const char *titulo;
    } cases[] = {
        {"cb_salario", true, "'CB_SALARIO'", "'%'"}, // ten characters: that field exactly
        {"cb_sueldo", true, "'CB_SUELDO%'", "'%'"},  // nine: the fields it starts
        {"cb_ape", true, "'%CB_APE%'", "'%'"},       // any other length: the fields that hold it
        {"cb%pat", true, "'CB%PAT'", "'%'"},
        {"depto", false, "'%'", "'%DEPTO%'"},
        {"dep%to", false, "'%'", "'DEP%TO'"},
        // A quote of the text is doubled, or it would end the pattern.
        {"o'x", false, "'%'", "'%O''X%'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(DmBaseDiccionario::filtroBuscarCampo(QString::fromUtf8(c.texto), c.porNombre),
                  QStringLiteral("( AT_CAMPO LIKE %1").arg(QString::fromLatin1(c.campo)) +
                      resto.arg(QString::fromLatin1(c.titulo)));
    }
}

// The dictionary module against the stand-in server.
class DmDiccionarioTest : public SesionEndToEndTest
{
protected:
    // Logs in, picks the demo company and builds the module on top of that session. It returns
    // void because ASSERT_EQ needs that in a helper.
    void entra(const QString &usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(usuario, clave, QStringLiteral("PC-DICCION"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        eligeDemo();
        ContextoDiccionario c;
        // The functions capture the fixture and ask it at call time, so the module sees the state
        // the session has when it needs a value and not a copy from login.
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.grupo = [this] { return sesion.getGrupoActivo(); };
        c.usuario = [this] { return sesion.usuario(); };
        // Only global 226 has a value here; the 7 is what a new row of the tables is expected to
        // carry in EN_VERSION.
        c.globalEntero = [](int global) { return global == 226 ? 7 : 0; };
        c.empleado = [] { return 25; };
        c.periodo = [] {
            DatosPeriodo p;
            p.year = 2026;
            p.tipo = 1;
            p.numero = 24;
            return p;
        };
        c.imssPatron = [this] { return patron; };
        c.imssMes = [] { return 11; };
        c.imssTipo = [] { return 0; };
        c.imssYear = [] { return 2026; };
        dm = std::make_unique<DmDiccionario>(c);
    }

    // Flattens a result to table.field pairs in the order of the data set, so the expectations
    // check the order as well as the content. An empty set gives an empty string, and the cursor
    // ends past the last row.
    static QString campos(ClientDataSet &ds)
    {
        QStringList t;
        for (ds.first(); !ds.eof(); ds.next()) {
            t.append(ds.field(QStringLiteral("EN_CODIGO")).asString() + QLatin1Char('.') +
                     ds.field(QStringLiteral("AT_CAMPO")).asString());
        }
        return t.join(QLatin1Char(','));
    }

    // Read through the context on each call, which lets a test blank it after the module exists.
    QString patron = QStringLiteral("Y1234567890");
    std::unique_ptr<DmDiccionario> dm;
};

TEST_F(DmDiccionarioTest, searchesTheFieldsOfATableAndItsRelationsReadOncePerTable)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    dm->buscarCampo(10, QStringLiteral("cb_ape"), true, true, true);
    EXPECT_EQ(campos(dm->cdsBuscaPorCampo()), QStringLiteral("10.CB_APE_MAT,10.CB_APE_PAT"));
    // Ten characters make the filter ask for exactly this field, so the empty result comes from
    // the missing right and not from a loose pattern.
    dm->buscarCampo(10, QStringLiteral("cb_salario"), true, true, true);
    EXPECT_EQ(campos(dm->cdsBuscaPorCampo()), QString()) << "confidential without right 268";
    // This search goes by title and keywords instead of field name. The last argument brings in
    // the related tables: with it table 41 contributes two fields, and without it only table 10
    // answers.
    dm->buscarCampo(10, QStringLiteral("departamento"), false, true, true);
    EXPECT_EQ(campos(dm->cdsBuscaPorCampo()), QStringLiteral("10.CB_NIVEL1,41.TB_CODIGO,41.TB_ELEMENT"));
    dm->buscarCampo(10, QStringLiteral("departamento"), false, true, false);
    EXPECT_EQ(campos(dm->cdsBuscaPorCampo()), QStringLiteral("10.CB_NIVEL1"));
    dm->getListaDatosTablas(59, true, false);
    EXPECT_EQ(campos(dm->cdsBuscaPorTabla()), QStringLiteral("59.PU_CODIGO,59.PU_DESCRIP"));
    dm->getListaDatosTablas(10, true, true);
    EXPECT_EQ(campos(dm->cdsBuscaPorTabla()),
              QStringLiteral("10.CB_CODIGO,10.CB_NIVEL1,10.CB_PUESTO,10.CB_SEXO"));
    // The four searches in table 10 share one read. Asking for 59 replaces what is held, so going
    // back to 10 has to read again: 1 + 1 + 1 = 3.
    EXPECT_EQ(forwarder->cuenta("CamposPorTabla"), 3) << "10, 59 and 10 again";

    // Relations and default fields: read once per table, again for another one.
    for (int i = 0; i < 2; ++i) {
        // The two reads keep separate memories of their last table, so alternating 50 and 10 does
        // not push either of them out.
        dm->conectarRelaciones(50);
        dm->conectarDatosDefault(10);
    }
    EXPECT_EQ(forwarder->cuenta("GetRelaciones"), 1);
    EXPECT_EQ(forwarder->cuenta("GetDatosDefault"), 1);
    // Answered from the relations of table 50 that are already held, which is why the count stays
    // at 1 afterwards.
    EXPECT_TRUE(dm->entidadValida(50, 54));
    EXPECT_FALSE(dm->entidadValida(50, 59));
    EXPECT_EQ(forwarder->cuenta("GetRelaciones"), 1);
    const QList<std::pair<int, QString>> tablas = dm->getListaTablas(50, true, true);
    // The payrolls, then the tables related to them: employees, periods and the stamping's four.
    ASSERT_EQ(tablas.size(), 7);
    EXPECT_EQ(tablas[0].second, QString::fromUtf8("NOMINA   : Nómina por empleado"));
    EXPECT_EQ(tablas[1].first, 10);
    dm->conectarRelaciones(33);
    EXPECT_EQ(forwarder->cuenta("GetRelaciones"), 2);

    // A blank formula is valid without asking; an invalid one carries the server's reason.
    QString vacia = QStringLiteral("  ");
    EXPECT_TRUE(dm->sqlValido(vacia, 10));
    EXPECT_EQ(forwarder->cuenta("SQLValido"), 0);
    // The formula is passed as a variable because a rejected one is rewritten in place: the
    // original text, a line break and then the reason.
    QString mala = QStringLiteral("XX_NADA = 1");
    EXPECT_FALSE(dm->sqlValido(mala, 10));
    EXPECT_TRUE(mala.startsWith(QStringLiteral("XX_NADA = 1\r\n"))) << mala.toStdString();
}

TEST_F(DmDiccionarioTest, givesTheClassificationMasksValueListsAndActiveValues)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const struct
    {
        // Classifications 1 and 99 show that one without granted rights gives 0 instead of an
        // error. The four questions together cost a single request.
        int clasifi;
        int mascara;
    } mascaras[] = {{4, 17}, {2, 17}, {1, 0}, {99, 0}};
    for (const auto &m : mascaras) {
        EXPECT_EQ(dm->getDerechosClasifi(m.clasifi), m.mascara) << m.clasifi;
    }
    EXPECT_EQ(forwarder->cuenta("GetDerechosClasifi"), 1);
    const QList<std::pair<QString, int>> clasificaciones = dm->getListaClasifi();
    // Gives the index within the list, not the code, and -1 for a code that is not in it.
    EXPECT_EQ(DmBaseDiccionario::getPosClasifi(clasificaciones, 2), 2);
    EXPECT_EQ(DmBaseDiccionario::getPosClasifi(clasificaciones, 77), -1);

    QStringList programa;
    // The expected list is built by the same fixed lists the program carries, and the count of 0
    // below proves the server was not asked for it.
    llenaListaFija(ListasFijas(341), programa);
    EXPECT_EQ(dm->llenaLista(341, true), programa);
    EXPECT_EQ(forwarder->cuenta("GetListasFijasValores"), 0);
    EXPECT_EQ(dm->llenaLista(63, false),
              (QStringList{QStringLiteral("Masculino"), QStringLiteral("Femenino")}));
    EXPECT_EQ(dm->llenaLista(342, true), QStringList()) << "beyond the program's lists: the server's";

    const struct
    {
        // Numbers come out bare while the employer registration comes out in quotes, as text in an
        // expression needs. A value without a source in the context gives an empty string.
        RDDValorActivo valor;
        const char *texto;
    } activos[] = {
        {RDDValorActivo::vaSinValor, ""},       {RDDValorActivo::vaEmpleado, "25"},
        {RDDValorActivo::vaNumeroNomina, "24"}, {RDDValorActivo::vaTipoNomina, "1"},
        {RDDValorActivo::vaYearNomina, "2026"}, {RDDValorActivo::vaImssPatron, "'Y1234567890'"},
        {RDDValorActivo::vaImssMes, "11"},      {RDDValorActivo::vaImssTipo, "0"},
        {RDDValorActivo::vaImssYear, "2026"},   {RDDValorActivo::vaCajaAhorro, ""},
    };
    for (const auto &a : activos) {
        EXPECT_EQ(dm->getValorActivo(a.valor), QString::fromLatin1(a.texto)) << int(a.valor);
    }
    patron.clear();
    EXPECT_EQ(dm->getValorActivo(RDDValorActivo::vaImssPatron), QString()) << "no quotes around nothing";
}

TEST_F(DmDiccionarioTest, theAdministratorsHoldEveryRightAndATableNeedsItsTitles)
{
    entra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    // 32767 has its fifteen low bits set. It is given without asking the server, as the count of 0
    // shows.
    EXPECT_EQ(dm->getDerechosClasifi(3), 32767);
    EXPECT_EQ(forwarder->cuenta("GetDerechosClasifi"), 0);

    VcdsTestDialogs dialogos;
    VelaClientDataSet &entidades = dm->cdsEntidades();
    entidades.conectar();
    // Kept to prove at the end that the rejected rows left neither a record nor a pending change
    // behind.
    const int antes = entidades.recordCount();
    const struct
    {
        const char *titulo;
        const char *tabla;
        const char *descrip;
        const char *mensaje;
    } cases[] = {
        {" ", "NUEVA", "Una tabla", "El título de la Tabla no puede quedar vacío"},
        {"Nueva", "", "Una tabla", "La tabla de la Tabla no puede quedar vacío"},
        {"Nueva", "NUEVA", "  ", "La descripción de la Tabla no puede quedar vacío"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mensaje);
        // The list is compared whole, so messages of the previous case must not remain in it.
        dialogos.shown.clear();
        entidades.append();
        // These two values are filled in by the append itself, before the test touches the row.
        EXPECT_EQ(entidades.field(QStringLiteral("EN_VERSION")).asInteger(), 7);
        EXPECT_EQ(entidades.field(QStringLiteral("EN_ACTIVO")).asString(), QStringLiteral("S"));
        entidades.field(QStringLiteral("EN_CODIGO")).setAsInteger(500);
        entidades.field(QStringLiteral("EN_TITULO")).setAsString(QString::fromUtf8(c.titulo));
        entidades.field(QStringLiteral("EN_TABLA")).setAsString(QString::fromUtf8(c.tabla));
        entidades.field(QStringLiteral("EN_DESCRIP")).setAsString(QString::fromUtf8(c.descrip));
        // The message is shown first and the exception then only stops the post. Each case blanks
        // one field and fills the other two, so just one message can appear; a field of spaces
        // counts as empty.
        EXPECT_THROW(entidades.post(), SilentAbort);
        EXPECT_EQ(dialogos.shown,
                  QStringList{QStringLiteral("error|Diccionario de Datos|") + QString::fromUtf8(c.mensaje)});
        // The failed post leaves the new row in edit, so it has to be dropped before the next
        // append.
        entidades.cancel();
    }
    EXPECT_EQ(entidades.recordCount(), antes);
    EXPECT_EQ(entidades.changeCount(), 0);
}

} // namespace cardo

namespace cardo {

// The formula builder's reads through the dictionary: a formula tested by the server, the general
// lookup of a table's codes, the functions and the global variables.
TEST_F(DmDiccionarioTest, testsFormulasAndReadsTheGeneralLookupFunctionsAndGlobals)
{
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Read straight from the company's database, as the independent value that the evaluated
    // formula must match.
    const QString primero =
        sqlScalar(demo, QStringLiteral("SELECT PU_DESCRIP FROM PUESTO LIMIT 1")).toString();
    QString blanca = QStringLiteral("  ");
    EXPECT_TRUE(dm->pruebaFormula(blanca, 59, TipoEvaluador::evReporte));
    EXPECT_EQ(forwarder->cuenta("PruebaFormula"), 0);
    QString campo = QStringLiteral("PUESTO.PU_DESCRIP");
    EXPECT_TRUE(dm->pruebaFormula(campo, 59, TipoEvaluador::evReporte));
    // On success the formula variable is overwritten with its result, here the description in the
    // first row.
    EXPECT_EQ(campo, primero);
    QString mala = QStringLiteral("XX_NADA");
    EXPECT_FALSE(dm->pruebaFormula(mala, 59, TipoEvaluador::evReporte));
    EXPECT_TRUE(mala.contains(QStringLiteral("no se puede evaluar"))) << mala.toStdString();
    // Parameters that cannot be evaluated stop before the server's test, with their reason.
    dm->contexto().evaluaParametros = [](const QList<CampoMaster *> &, OleVariant &, QString &error) {
        error = QStringLiteral("El parámetro no se pudo evaluar");
        return false;
    };
    CampoMaster parametro;
    QString conParametros = QStringLiteral("PUESTO.PU_CODIGO");
    EXPECT_FALSE(dm->pruebaFormula(conParametros, 59, TipoEvaluador::evReporte, {&parametro}));
    EXPECT_EQ(conParametros, QStringLiteral("El parámetro no se pudo evaluar"));
    // Only the good formula and the bad one reached the server; the blank one and the one with
    // failing parameters were settled before.
    EXPECT_EQ(forwarder->cuenta("PruebaFormula"), 2);

    // The table has to be chosen before connecting, since the lookup takes its name, key and
    // description fields from it.
    dm->setTablaLookupGeneral(59);
    VelaLookupDataSet &lookup = dm->cdsLookupGeneral();
    lookup.conectar();
    EXPECT_EQ(lookup.lookupName(), QStringLiteral("Puestos"));
    EXPECT_EQ(lookup.lookupKeyField(), QStringLiteral("PU_CODIGO"));
    EXPECT_EQ(lookup.lookupDescriptionField(), QStringLiteral("PU_DESCRIP"));
    EXPECT_EQ(lookup.recordCount(), sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PUESTO")).toInt());

    dm->getListaFunciones();
    // The list is left on its first row, so the field can be read without moving the cursor.
    EXPECT_EQ(dm->cdsFunciones().field(QStringLiteral("DI_NOMBRE")).asString(), QStringLiteral("ABS"));
    dm->conectaGlobal();
    EXPECT_EQ(dm->cdsGlobal().recordCount(), 13);
}

} // namespace cardo
