#include "appserver/core/sql_exec.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "foundation/vela_params.h"
#include "sistema/editor_accesos.h"

#include <QRegularExpression>

#include <functional>
#include <map>
#include <memory>

namespace cardo {

// The rights editor's work against the stand-in server: the administrator (or, where a test says
// so, the limited user of group 2) edits a group's rights in the demo company.
class EditorAccesosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        if (!sobreLaDemo()) {
            siembraUsuariosDePrueba(server->storage());
            // A third group below the administrators, with rights of its own in the demo company.
            sqlExec(sistema(),
                    QStringLiteral(
                        "INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (3, 'Nómina', 1)"));
            for (const auto &[numero, mascara] : {std::pair{3, 1 | 8}, {17, 1 | 32}, {29, 1}}) {
                server->rights().asignaDerecho(3, QStringLiteral("DEMO"), numero, mascara);
            }
        }
        entra(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1);
    }

    // Whether the test works on the demo's own users and groups.
    virtual bool sobreLaDemo() const { return false; }

    void TearDown() override
    {
        editor.reset();
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    void entra(const QString &nombre, const QString &clave, int usuario, int grupo)
    {
        editor.reset();
        dm.reset();
        endToEndEntra(nombre, clave);
        dm = creaDmSistemaPrueba(usuario, grupo);
        editor = std::make_unique<EditorAccesos>(*dm, [this] { return plazas; });
    }

    // The groups' dialog leaves the group and the demo company current.
    void edita(int grupo)
    {
        dm->cdsGrupos().conectar();
        ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), grupo));
        dm->cdsEmpresasAccesos().refrescar();
        ASSERT_TRUE(dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
        editor->muestra();
    }

    int nodo(ArbolAccesos &arbol, const char *ruta)
    {
        const int i = arbol.buscaRuta(QString::fromUtf8(ruta).split(u'>'));
        EXPECT_GE(i, 0) << ruta;
        return i;
    }

    qint16 mascara(ArbolAccesos &arbol, const char *ruta) { return arbol.derechoNodo(nodo(arbol, ruta)); }

    // Every stored right of the groups: screens, additional data, classifications and entities.
    QString guardados()
    {
        const auto lista = [](const QSqlDatabase &db, const char *sql) {
            QStringList filas;
            QSqlQuery q = sqlExec(db, QString::fromLatin1(sql));
            while (q.next()) {
                filas.append(q.value(0).toString());
            }
            return filas.join(u',');
        };
        return lista(sistema(), "SELECT GR_CODIGO || CM_CODIGO || '.' || AX_NUMERO || '=' || AX_DERECHO FROM "
                                "ACCESO ORDER BY 1") +
               u'/' +
               lista(demo(), "SELECT GR_CODIGO || GX_CODIGO || '=' || GX_DERECHO FROM ACCESO_AD ORDER BY 1") +
               u'/' +
               lista(demo(),
                     "SELECT GR_CODIGO || '.' || RC_CODIGO || '=' || RA_DERECHO FROM R_ACC_CLAS ORDER BY 1") +
               u'/' +
               lista(demo(),
                     "SELECT GR_CODIGO || '.' || EN_CODIGO || '=' || RE_DERECHO FROM R_ACC_ENT ORDER BY 1");
    }

    int entradasBitacora()
    {
        return sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM BITACORA")).toInt();
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<EditorAccesos> editor;
    bool plazas = false;
};

TEST_F(EditorAccesosTest, tickedRightsAreSavedWithOneAuditEntryAndComeBackOnReopening)
{
    // Stale rights: a number that no element carries, one of the job positions' rows (the demo
    // does not use them), one above the catalogue and the highest element.
    for (const auto &[numero, valor] : {std::pair{527, 5}, {520, 1}, {900, 3}, {800, 1}}) {
        server->rights().asignaDerecho(3, QStringLiteral("DEMO"), numero, valor);
    }
    edita(3);
    EXPECT_EQ(editor->grupo(), QString::fromUtf8("Nómina"));
    ArbolAccesos &pantallas = editor->pantallas();
    EXPECT_EQ(mascara(pantallas, "Empleados>Datos>Identificación"), 1 | 8);
    EXPECT_EQ(mascara(pantallas, "Empleados>Expediente>Kardex"), 1 | 32);
    EXPECT_EQ(mascara(pantallas, "Empleados>Registro>Alta"), 1);

    // Print is ticked on Identificación; Modify off on the Kardex's standard bit.
    pantallas.cambiaNodo(nodo(pantallas, "Empleados>Datos>Identificación>Imprimir"));
    pantallas.cambiaNodo(nodo(pantallas, "Empleados>Expediente>Kardex>Borrar/Modif. Movs. Sistema"));
    const int antes = entradasBitacora();
    editor->guarda();
    ASSERT_EQ(entradasBitacora(), antes + 1);
    QSqlQuery entrada =
        sqlExec(sistema(), QStringLiteral("SELECT BI_CLASE, US_CODIGO, BI_TEXTO, BI_DATA FROM "
                                          "BITACORA ORDER BY rowid DESC"));
    ASSERT_TRUE(entrada.next());
    EXPECT_EQ(entrada.value(0).toInt(), 3);
    EXPECT_EQ(entrada.value(1).toInt(), 1);
    EXPECT_EQ(entrada.value(2).toString(), QString::fromUtf8("Cambió Accesos: Grupo: 3, Empresa: DEMO"));
    const QString audit = entrada.value(3).toString();
    const QString sangria(16, u' ');
    EXPECT_TRUE(audit.contains(QString::fromUtf8("Empleados-Datos-Identificación\r\n") + sangria +
                               QStringLiteral("Antes: Consultar,Modificar\r\n") + sangria +
                               QStringLiteral("Nuevo: Consultar,Modificar,Imprimir\r\n")))
        << audit.left(400).toStdString();
    // The first save of a group appends a row for every element that had none.
    EXPECT_TRUE(audit.contains(QStringLiteral("Empleados-Datos-Contratación\r\n") + sangria +
                               QStringLiteral("Antes: Ninguno\r\n")));
    const auto stored = [&](int numero) {
        return sqlScalar(
            sistema(), QStringLiteral("SELECT AX_DERECHO FROM ACCESO WHERE GR_CODIGO = 3 AND AX_NUMERO = ?"),
            {numero});
    };
    EXPECT_EQ(stored(527).toInt(), 0);
    EXPECT_EQ(stored(520).toInt(), 0);
    EXPECT_EQ(stored(900).toInt(), 3) << "numbers above the catalogue are left alone";
    EXPECT_EQ(stored(800).toInt(), 1) << "the highest element counts as present";
    EXPECT_EQ(stored(3).toInt(), 1 | 8 | 16);
    EXPECT_EQ(stored(17).toInt(), 1);

    // A second OK without changes writes nothing, and no audit.
    const QString despues = guardados();
    editor->guarda();
    EXPECT_EQ(entradasBitacora(), antes + 1);
    EXPECT_EQ(guardados(), despues);

    // Reopened, the editor shows the same ticks.
    edita(3);
    EXPECT_EQ(mascara(editor->pantallas(), "Empleados>Datos>Identificación"), 1 | 8 | 16);
    EXPECT_EQ(mascara(editor->pantallas(), "Empleados>Expediente>Kardex"), 1);
}

TEST_F(EditorAccesosTest, theAuditTextNamesEachChangedElementAsTheTreeWordsIt)
{
    // Every element ticked except the Kardex, over the group's stored rights: most rows are new,
    // Identificación changes, the Kardex loses every right.
    edita(3);
    ArbolAccesos &pantallas = editor->pantallas();
    pantallas.fijaEstadoArbol(true);
    pantallas.cambiaNodo(nodo(pantallas, "Empleados>Expediente>Kardex"));
    std::map<int, qint16> guardado;
    QSqlQuery filas =
        sqlExec(sistema(),
                QStringLiteral(
                    "SELECT AX_NUMERO, AX_DERECHO FROM ACCESO WHERE GR_CODIGO = 3 AND CM_CODIGO = 'DEMO'"));
    while (filas.next()) {
        guardado[filas.value(0).toInt()] = qint16(filas.value(1).toInt());
    }
    // The entry built from the tree's own paths and words: each element whose mask changes, in
    // tree order, its lines indented to where its own caption starts.
    QString esperado;
    for (int i = 0; i < pantallas.size(); ++i) {
        if (!pantallas.esDerechoGuardado(i, ArbolDerechos::adCardo)) {
            continue;
        }
        const int numero = pantallas.nodo(i).numero;
        const qint16 nuevo = pantallas.derechoNodo(i);
        const auto antes = guardado.find(numero);
        if (antes != guardado.end() && antes->second == nuevo) {
            continue;
        }
        const QStringList ruta = pantallas.ruta(i);
        const QString sangria(ruta.join(u'-').size() - ruta.last().size(), u' ');
        esperado +=
            ruta.join(u'-') + QStringLiteral("\r\n") + sangria + QStringLiteral("Antes: ") +
            (antes != guardado.end() ? pantallas.textoDerecho(i, antes->second) : QStringLiteral("Ninguno")) +
            QStringLiteral("\r\n") + sangria + QStringLiteral("Nuevo: ") + pantallas.textoDerecho(i, nuevo) +
            QStringLiteral("\r\n");
        guardado[numero] = nuevo;
    }
    editor->guarda();
    QSqlQuery entrada =
        sqlExec(sistema(), QStringLiteral("SELECT BI_DATA FROM BITACORA ORDER BY rowid DESC LIMIT 1"));
    ASSERT_TRUE(entrada.next());
    const QString audit = entrada.value(0).toString();
    EXPECT_EQ(audit, esperado);
    // Each kind of node in its own words: a grouping, a bit node changed and one left without
    // rights, a flag under a heading, a flag node by position.
    const QString sangria16(16, u' ');
    const QString sangria21(21, u' ');
    const QString sangria28(28, u' ');
    for (const QString &parte :
         {QStringLiteral("Empleados\r\nAntes: Ninguno\r\nNuevo: S\r\n"),
          QString::fromUtf8("Empleados-Datos-Identificación\r\n") + sangria16 +
              QStringLiteral("Antes: Consultar,Modificar\r\n") + sangria16 +
              QStringLiteral("Nuevo: Consultar,Modificar,Imprimir\r\n"),
          QStringLiteral("Empleados-Expediente-Kardex\r\n") + sangria21 +
              QStringLiteral("Antes: Consultar,Borrar/Modif. Movs. Sistema\r\n") + sangria21 +
              QString::fromUtf8("Nuevo: Ningún Derecho\r\n"),
          QString::fromUtf8("Timbrado de Nómina-Procesos-Timbrado en modo prueba\r\n") + sangria28 +
              QStringLiteral("Antes: Ninguno\r\n") + sangria28 + QStringLiteral("Nuevo: S\r\n"),
          QStringLiteral("IMSS/INFONAVIT\r\nAntes: Ninguno\r\nNuevo: Conciliador\r\n")}) {
        EXPECT_TRUE(audit.contains(parte)) << parte.toStdString();
    }
}

TEST_F(EditorAccesosTest, aCopyChangesOnlyTheEditorUntilSaved)
{
    edita(2);
    ArbolAccesos &pantallas = editor->pantallas();
    ASSERT_TRUE(pantallas.hayAdicionales()) << "the demo has an additional-data group";
    EXPECT_NE(mascara(pantallas, "Empleados>Datos>Identificación"), 1 | 8);
    const QString antes = guardados();
    const int bitacora = entradasBitacora();

    editor->copia(ArbolDerechos::adCardo, 3, QStringLiteral("DEMO"));
    EXPECT_EQ(mascara(pantallas, "Empleados>Datos>Identificación"), 1 | 8);
    EXPECT_EQ(mascara(pantallas, "Empleados>Expediente>Kardex"), 1 | 32);
    EXPECT_EQ(mascara(pantallas, "Empleados>Datos>Contratación"), 0) << "what the source lacks is unticked";
    // Ticking still works on the copied tree.
    pantallas.cambiaNodo(nodo(pantallas, "Empleados>Datos>Contratación>Consultar"));
    EXPECT_EQ(mascara(pantallas, "Empleados>Datos>Contratación"), 1);
    EXPECT_EQ(guardados(), antes) << "a copy reaches the server only on OK";

    // Cancel: the next showing starts from the server's data.
    edita(2);
    EXPECT_NE(mascara(editor->pantallas(), "Empleados>Datos>Identificación"), 1 | 8);
    EXPECT_EQ(guardados(), antes);
    EXPECT_EQ(entradasBitacora(), bitacora);

    // Copied and saved, the group holds the source's rights.
    editor->copia(ArbolDerechos::adCardo, 3, QStringLiteral("DEMO"));
    editor->guarda();
    EXPECT_EQ(server->rights().derecho(2, QStringLiteral("DEMO"), 3), 1 | 8);
    EXPECT_EQ(server->rights().derecho(2, QStringLiteral("DEMO"), 17), 1 | 32);
}

TEST_F(EditorAccesosTest, aCompanyWithoutAdditionalDataGroupsSavesThreeTrees)
{
    edita(3);
    EXPECT_EQ(editor->nombresArboles(),
              (QStringList{QStringLiteral("Cardo"), QStringLiteral("Adicionales"),
                           QStringLiteral("Clasificaciones"), QStringLiteral("Entidades")}));
    sqlExec(demo(), QStringLiteral("DELETE FROM ACCESO_AD"));
    sqlExec(demo(), QStringLiteral("DELETE FROM GRUPO_AD"));
    edita(3);
    EXPECT_EQ(editor->nombresArboles(),
              (QStringList{QStringLiteral("Cardo"), QStringLiteral("Clasificaciones"),
                           QStringLiteral("Entidades")}));
    EXPECT_LT(editor->pantallas().buscaNumero(8), 0);
    ArbolAccesos &clasificaciones = editor->clasificaciones();
    ASSERT_GT(clasificaciones.size(), 0);
    clasificaciones.cambiaNodo(clasificaciones.raices().front());
    editor->guarda();
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT RA_DERECHO FROM R_ACC_CLAS WHERE GR_CODIGO = 3 AND "
                                       "RC_CODIGO = ?"),
                        {clasificaciones.nodo(clasificaciones.raices().front()).numero})
                  .toInt(),
              31);
}

TEST_F(EditorAccesosTest, aRefusedTreeNamesTheTreesSavedAndNotSavedAndKeepsTheTicks)
{
    edita(3);
    ArbolAccesos &pantallas = editor->pantallas();
    ArbolAccesos &clasificaciones = editor->clasificaciones();
    pantallas.cambiaNodo(nodo(pantallas, "Empleados>Datos>Identificación>Imprimir"));
    clasificaciones.cambiaNodo(clasificaciones.raices().front());
    // The server can no longer write the classifications' store.
    sqlExec(demo(), QStringLiteral("DROP TABLE R_ACC_CLAS"));
    QString mensaje;
    try {
        editor->guarda();
    } catch (const Error &e) {
        mensaje = e.message();
    }
    EXPECT_TRUE(mensaje.contains(
        QStringLiteral("Grabados: Cardo, Adicionales\nSin grabar: Clasificaciones, Entidades")))
        << mensaje.toStdString();
    EXPECT_EQ(server->rights().derecho(3, QStringLiteral("DEMO"), 3), 1 | 8 | 16)
        << "the trees before stay saved";
    EXPECT_EQ(mascara(pantallas, "Empleados>Datos>Identificación"), 1 | 8 | 16);
    EXPECT_TRUE(clasificaciones.nodo(clasificaciones.raices().front()).prendido) << "the unsaved ticks stay";
}

TEST_F(EditorAccesosTest, theCompaniesListShowsTheSavedRightsReadOnceWhenTheSaveEnds)
{
    VelaLookupDataSet &empresas = dm->cdsEmpresasAccesos();
    const auto leeAccesos = [&] { return empresas.field(QStringLiteral("ACCESOS")).displayText(); };
    int lecturas = 0;
    const auto cuenta = [&] {
        const VelaClientDataSet::Notify original = empresas.alAdquirirDatos;
        empresas.alAdquirirDatos = [&lecturas, original](VelaClientDataSet &ds) {
            ++lecturas;
            original(ds);
        };
    };
    // A group without rights in the company, its screens and classifications ticked.
    const auto sinDerechos = [&] {
        sqlExec(sistema(), QStringLiteral("DELETE FROM ACCESO WHERE GR_CODIGO = 3"));
        edita(3);
        ASSERT_EQ(leeAccesos(), QStringLiteral("NO"));
        editor->pantallas().cambiaNodo(nodo(editor->pantallas(), "Empleados>Registro>Alta"));
        editor->clasificaciones().cambiaNodo(editor->clasificaciones().raices().front());
    };
    cuenta();
    sinDerechos();
    lecturas = 0;
    editor->guarda();
    EXPECT_EQ(lecturas, 1) << "every store saved, the list read once";
    EXPECT_EQ(leeAccesos(), QStringLiteral("SI"));
    EXPECT_EQ(empresas.field(QStringLiteral("CM_CODIGO")).asString(), QStringLiteral("DEMO"));

    // A store that fails after the screens' was saved: the list still shows them.
    sinDerechos();
    sqlExec(demo(), QStringLiteral("DROP TABLE R_ACC_CLAS"));
    lecturas = 0;
    EXPECT_THROW(editor->guarda(), Error);
    EXPECT_EQ(lecturas, 1);
    EXPECT_EQ(leeAccesos(), QStringLiteral("SI"));
}

TEST_F(EditorAccesosTest, theServerRefusesEveryRightsWriteAndReadFromAUserWithoutTheGroupsBits)
{
    const OleVariant registro = appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2);
    const QString antes = guardados();
    entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    const APIClienteSistema &sistemaApi = APIClienteSistema::getSingleton();
    // Preparing the additional-data rows is a write of rights too.
    sqlExec(demo(), QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('NUEVO', "
                                   "'Nuevo', 9)"));
    // A delta of one granted row of the group, in a store's columns (a text column has a text).
    struct Columna
    {
        const char *campo;
        int entero;
        const char *texto;
    };
    const auto delta = [](int grupo, std::initializer_list<Columna> columnas) {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer, 0, true});
        for (const Columna &c : columnas) {
            ds.addFieldDef({QString::fromLatin1(c.campo),
                            c.texto != nullptr ? FieldType::String : FieldType::Integer,
                            c.texto != nullptr ? 10 : 0});
        }
        ds.createDataSet();
        ds.append();
        ds.field(QStringLiteral("GR_CODIGO")).setAsInteger(grupo);
        for (const Columna &c : columnas) {
            Field &f = ds.field(QString::fromLatin1(c.campo));
            c.texto != nullptr ? f.setAsString(QString::fromLatin1(c.texto)) : f.setAsInteger(c.entero);
        }
        ds.post();
        return OleVariant::fromByteArray(ds.delta());
    };
    const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
    // Refused for the right, not for the shape of what was sent.
    const auto rehusado = [](const std::function<void()> &llamada) {
        try {
            llamada();
        } catch (const Error &e) {
            return e.message().contains(QStringLiteral("No tiene derecho"));
        }
        return false;
    };
    for (const int grupo : {2, 3}) {
        SCOPED_TRACE(grupo);
        int errores = 0;
        // The four stores' writes.
        EXPECT_TRUE(rehusado([&] {
            sistemaApi.grabaAccesos(
                delta(grupo,
                      {{"CM_CODIGO", 0, "DEMO"}, {"AX_NUMERO", 205, nullptr}, {"AX_DERECHO", 127, nullptr}}),
                VelaParams().varValues(), errores);
        }));
        EXPECT_TRUE(rehusado([&] {
            sistemaApi.grabaAccesosAdicionales(
                registro, grupo, delta(grupo, {{"GX_CODIGO", 0, "PLANTA"}, {"GX_DERECHO", 31, nullptr}}),
                errores);
        }));
        EXPECT_TRUE(rehusado([&] {
            dd.grabaAccesosClasifi(registro, grupo,
                                   delta(grupo, {{"RC_CODIGO", 1, nullptr}, {"RA_DERECHO", 31, nullptr}}),
                                   errores);
        }));
        EXPECT_TRUE(rehusado([&] {
            dd.grabaAccesosEntidad(registro, grupo,
                                   delta(grupo, {{"EN_CODIGO", 8, nullptr}, {"RE_DERECHO", 1, nullptr}}),
                                   errores);
        }));
        EXPECT_TRUE(rehusado([&] { sistemaApi.grabaBaseAdicionales(registro, grupo); }));
        // Nor may it read a group's rights to copy them.
        EXPECT_THROW(sistemaApi.getAccesos(grupo, QStringLiteral("DEMO")), Error);
        EXPECT_THROW(sistemaApi.getDerechosAdicionales(registro, grupo), Error);
        EXPECT_THROW(APIClienteReporteadorDD::getSingleton().getDerechosEntidades(registro, grupo), Error);
    }
    EXPECT_EQ(guardados(), antes);

    // With the own group's bit it reads and prepares its own group only.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 205,
                                   1 | DmBaseSistema::kBitDerechosGrupoPropio);
    const QString conBit = guardados();
    EXPECT_NO_THROW(sistemaApi.getAccesos(2, QStringLiteral("DEMO")));
    EXPECT_THROW(sistemaApi.getAccesos(3, QStringLiteral("DEMO")), Error);
    EXPECT_THROW(sistemaApi.grabaBaseAdicionales(registro, 3), Error);
    EXPECT_NO_THROW(sistemaApi.grabaBaseAdicionales(registro, 2));
    EXPECT_TRUE(sqlScalar(demo(), QStringLiteral(
                                      "SELECT 1 FROM ACCESO_AD WHERE GR_CODIGO = 2 AND GX_CODIGO = 'NUEVO'"))
                    .isValid());
    EXPECT_FALSE(sqlScalar(demo(), QStringLiteral("SELECT 1 FROM ACCESO_AD WHERE GR_CODIGO = 3")).isValid());
    EXPECT_NE(guardados(), conBit);
}

// The rights editor over the demo's own groups.
class EditorAccesosDemoTest : public EditorAccesosTest
{
protected:
    bool sobreLaDemo() const override { return true; }

    // The stored rights that grant something (a first save appends every element without bits).
    QString otorgados()
    {
        QStringList filas = guardados().split(QRegularExpression(QStringLiteral("[,/]")), Qt::SkipEmptyParts);
        filas.removeIf([](const QString &fila) { return fila.endsWith(QLatin1String("=0")); });
        filas.sort();
        return filas.join(u',');
    }
};

// Each demo group's rights are what the editor shows: opened and saved without a change, every
// right keeps its bits (the first save adds the elements without any, and logs them); a second
// save writes nothing and logs nothing.
TEST_F(EditorAccesosDemoTest, theDemoGroupsRightsComeBackUnchangedFromTheEditor)
{
    const struct
    {
        int grupo;
        const char *nombre;
        const char *ruta;
        int mascara;
    } casos[] = {
        {3, "Recursos Humanos", "Empleados>Datos>Identificación", 1 | 8 | 16},
        {4, "Nómina", "Empleados>Datos>Identificación", 1 | 16},
        {5, "Supervisores", "Empleados>Datos>Identificación", 1 | 16},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.grupo);
        edita(c.grupo);
        EXPECT_EQ(editor->grupo(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(mascara(editor->pantallas(), c.ruta), c.mascara);
        ASSERT_TRUE(editor->pantallas().hayAdicionales());
        const QString antes = otorgados();
        editor->guarda();
        EXPECT_EQ(otorgados(), antes);
        const QString guardado = guardados();
        const int bitacora = entradasBitacora();
        edita(c.grupo);
        EXPECT_EQ(mascara(editor->pantallas(), c.ruta), c.mascara);
        editor->guarda();
        EXPECT_EQ(guardados(), guardado);
        EXPECT_EQ(entradasBitacora(), bitacora);
    }
}

} // namespace cardo
