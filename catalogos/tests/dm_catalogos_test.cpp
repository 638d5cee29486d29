#include "catalogos/dm_catalogos.h"
#include "catalogos/navegacion_catalogos.h"
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/core/tests/module_test_server.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cardo {

// Every data set is made from its descriptor: its class, name, lookup fields and cache flag, and
// each one is found by its name.
TEST(DmCatalogosDescriptores, everyDataSetComesFromItsDescriptor)
{
    DmCatalogos dm(ContextoCatalogos{});
    std::set<std::string> nombres;
    for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
        SCOPED_TRACE(d.dataSet);
        EXPECT_TRUE(nombres.insert(d.dataSet).second) << "twice";
        const QString nombre = QString::fromLatin1(d.dataSet);
        VelaClientDataSet *ds = dm.dataSet(nombre);
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(ds->name(), nombre);
        EXPECT_EQ(ds->usaCache(), d.cache);
        auto *l = dynamic_cast<VelaLookupDataSet *>(ds);
        EXPECT_EQ(l != nullptr, d.tipo == TipoDataSet::Lookup);
        EXPECT_EQ(dm.lookup(nombre), l);
        EXPECT_EQ(dm.descriptor(*ds), &d);
        if (l != nullptr) {
            EXPECT_EQ(l->lookupName(), QString::fromUtf8(d.lookupName));
            EXPECT_EQ(l->lookupKeyField(), QString::fromLatin1(d.campoLlave));
            EXPECT_EQ(l->lookupDescriptionField(), QString::fromLatin1(d.campoDescripcion));
            EXPECT_EQ(l->lookupActivoField(), QString::fromLatin1(d.campoActivo));
            EXPECT_EQ(l->lookupConfidenField(), QString::fromLatin1(d.campoConfidencialidad));
        }
    }
    EXPECT_EQ(nombres.size(), 90u);
    EXPECT_EQ(dm.dataSet(QStringLiteral("cdsNoExiste")), nullptr);
    EXPECT_EQ(&dm.cdsPeriodo(), dm.lookup(QStringLiteral("cdsPeriodo")));
    EXPECT_EQ(&dm.cdsTemp(), dm.dataSet(QStringLiteral("cdsTemp")));
    EXPECT_EQ(dm.lookup(QStringLiteral("cdsTemp")), nullptr);
}

// Each data set asks the session for its own rights entry and the bit asked; the areas never
// grant one, and a data set without an entry answers as its class does.
TEST(DmCatalogosDerechos, eachDataSetAnswersItsEntryAndBit)
{
    std::vector<std::pair<int, int>> preguntas;
    ContextoCatalogos contexto;
    contexto.tieneDerecho = [&preguntas](int indice, int bit) {
        preguntas.emplace_back(indice, bit);
        return true;
    };
    DmCatalogos dm(std::move(contexto));
    const struct
    {
        const char *dataSet;
        int entrada; // 0: no question reaches the session
        bool respuesta;
    } casos[] = {
        {"cdsPuestos", 136, true},     {"cdsTurnos", 139, true},          {"cdsHorarios", 140, true},
        {"cdsFestTurno", 150, true},   {"cdsPeriodo", 145, true},         {"cdsTPeriodos", 510, true},
        {"cdsNomParam", 97, true},     {"cdsNomParamLookUp", 97, true},   {"cdsOtrasPer", 138, true},
        {"cdsInvitadores", 246, true}, {"cdsRSocial", 566, true},         {"cdsTools", 284, true},
        {"cdsTiposSAT", 732, true},    {"cdsConceptoDetalle", 144, true}, {"cdsCosteoCriterios", 649, true},
        {"cdsAreas", 0, false},        {"cdsPeriodoOtro", 0, true},
    };
    for (const auto &c : casos) {
        for (const int bit : {1, 2, 4, 8, 16}) {
            SCOPED_TRACE(std::string(c.dataSet) + " bit " + std::to_string(bit));
            preguntas.clear();
            EXPECT_EQ(dm.lookup(QString::fromLatin1(c.dataSet))->getRights(bit), c.respuesta);
            if (c.entrada == 0) {
                EXPECT_TRUE(preguntas.empty());
            } else {
                EXPECT_EQ(preguntas, (std::vector<std::pair<int, int>>{{c.entrada, bit}}));
            }
        }
    }
    // Without the session's answer nothing is granted.
    DmCatalogos sinSesion(ContextoCatalogos{});
    EXPECT_FALSE(sinSesion.cdsTurnos().getRights(1));
}

// Each change notice marks stale exactly the data sets of its rules, never the others.
TEST(DmCatalogosAvisos, notifyDataChangeFlagsTheDataSetsOfItsRules)
{
    const struct
    {
        std::vector<int> entidades;
        TipoEstado estado;
        std::set<std::string> marcados;
    } casos[] = {
        {{}, TipoEstado::stNinguno, {}},
        {{}, TipoEstado::stSistema, {"cdsPeriodo", "cdsFestTurno"}},
        {{54}, TipoEstado::stNinguno, {"cdsPeriodo"}},
        {{25}, TipoEstado::stNinguno, {"cdsFolios"}},
        {{13, 69}, TipoEstado::stNinguno, {"cdsCalendario", "cdsMatrizCurso", "cdsFestTurno"}},
        {{59}, TipoEstado::stNinguno, {"cdsMatrizCurso", "cdsPuestosLookup"}},
        {{62, 279}, TipoEstado::stNinguno, {"cdsRPatron"}},
        {{276},
         TipoEstado::stNinguno,
         {"cdsSubfactores", "cdsValFactores", "cdsValuaciones", "cdsValPlantilla", "cdsPuntosNivel"}},
        {{273, 277}, TipoEstado::stNinguno, {"cdsSubfactores", "cdsValFactores", "cdsValPlantilla"}},
        {{353}, TipoEstado::stNinguno, {"cdsSegGastosMed", "cdsVigenciasSGM"}},
        {{338}, TipoEstado::stNinguno, {"cdsCosteoCriteriosPorConcepto"}},
        {{339}, TipoEstado::stNinguno, {"cdsCosteoCriteriosPorConcepto"}},
        {{211, 270, 267}, TipoEstado::stNinguno, {"cdsSesiones", "cdsCamposPerfil", "cdsPerfilesPuesto"}},
        {{1, 120, 60}, TipoEstado::stEmpleado, {}},
    };
    for (const auto &c : casos) {
        DmCatalogos dm(ContextoCatalogos{});
        dm.notifyDataChange(c.entidades, c.estado);
        std::set<std::string> marcados;
        for (const DescriptorCatalogo &d : descriptoresCatalogos()) {
            if (dm.dataSet(QString::fromLatin1(d.dataSet))->hayQueRefrescar()) {
                marcados.insert(d.dataSet);
            }
        }
        EXPECT_EQ(marcados, c.marcados) << (c.entidades.empty() ? -1 : c.entidades.front());
    }
}

// A memo left blank while editing is stored as one blank; an insert, a text and a null are left alone.
// A key or unique-key violation reads "¡ Código Ya Existe !"; any other refusal gives its message
// and context.
TEST(DmCatalogosTextos, memoFieldAndReconcileText)
{
    VelaClientDataSet ds;
    ds.init();
    ds.addStringField(QStringLiteral("MEMO"), 40);
    ds.createTempDataset();
    ds.append();
    ds.field(QStringLiteral("MEMO")).setAsString(QString());
    DmCatalogos::validaMemoField(ds, QStringLiteral("MEMO"));
    EXPECT_EQ(ds.field(QStringLiteral("MEMO")).asString(), QString());
    ds.post();
    for (const char *texto : {"", "   ", "Perfil"}) {
        ds.edit();
        ds.field(QStringLiteral("MEMO")).setAsString(QString::fromLatin1(texto));
        DmCatalogos::validaMemoField(ds, QStringLiteral("MEMO"));
        EXPECT_EQ(ds.field(QStringLiteral("MEMO")).asString(),
                  *texto == 'P' ? QStringLiteral("Perfil") : QStringLiteral(" "));
        ds.post();
    }
    // A null memo stays null through an edit.
    ds.edit();
    ds.field(QStringLiteral("MEMO")).clear();
    DmCatalogos::validaMemoField(ds, QStringLiteral("MEMO"));
    EXPECT_TRUE(ds.field(QStringLiteral("MEMO")).isNull());
    ds.post();
    const struct
    {
        const char *mensaje;
        const char *contexto;
        const char *texto;
    } casos[] = {
        {"Violation of PRIMARY KEY constraint 'PK_GRUPO'", "", "¡ Código Ya Existe !"},
        {"Violation of unique key constraint 'UQ_NOMBRE'", "", "¡ Código Ya Existe !"},
        {"Fecha inválida", "GpoCostoCodigo = 1", "Fecha inválida; GpoCostoCodigo = 1"},
        {"Fecha inválida", "", "Fecha inválida"},
    };
    for (const auto &c : casos) {
        ReconcileError error;
        error.message = QString::fromUtf8(c.mensaje);
        error.context = QString::fromUtf8(c.contexto);
        EXPECT_EQ(DmCatalogos::textoErrorReconcilia(error), QString::fromUtf8(c.texto)) << c.mensaje;
    }
}

// Up from the first row and down from the last show where the list ends and send nothing; a
// row in the middle moves through CambiaOrden, the list is read again and the cursor stands on
// the moved row; another action is refused.
TEST(DmCatalogosOrden, subeBajaOrdenAtTheEndsAndInTheMiddle)
{
    ModuleTestServer server;
    std::vector<std::pair<QString, QString>> cajas;
    bool espera = false;
    int esperas = 0;
    ContextoCatalogos contexto;
    contexto.empresa = [] { return ModuleTestServer::empresa(); };
    contexto.dialogoInformacion = [&cajas](const QString &caption, const QString &mensaje) {
        cajas.emplace_back(caption, mensaje);
    };
    contexto.cursorEspera = [&](bool on) {
        espera = on;
        esperas += on ? 1 : 0;
    };
    DmCatalogos dm(std::move(contexto));
    VelaClientDataSet &campos = dm.cdsCamposPerfil();
    // A bare list of orders: the profile fields' own defaults and checks need their section.
    campos.events() = {};
    campos.alCrearCampos = nullptr;
    // The rows as the server gives them: after a move the codes change places.
    std::vector<QString> orden = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    campos.alAdquirirDatos = [&orden](VelaClientDataSet &d) {
        d.close();
        d.init();
        d.addStringField(QStringLiteral("DF_CAMPO"), 10);
        d.addIntegerField(QStringLiteral("DF_ORDEN"));
        d.createTempDataset();
        for (std::size_t i = 0; i < orden.size(); ++i) {
            d.append();
            d.field(QStringLiteral("DF_CAMPO")).setAsString(orden[i]);
            d.field(QStringLiteral("DF_ORDEN")).setAsInteger(int(i) + 1);
            d.post();
        }
    };
    campos.refrescar();
    const struct
    {
        int fila;
        SubeBaja accion;
        int resultado;
        const char *caja; // empty: moved through the server
        const char *filaActual;
    } casos[] = {
        {1, SubeBaja::eSubir, 1, "Es el inicio de la lista de Campos de Perfil", "A"},
        {3, SubeBaja::eBajar, 3, "Es el final de la lista de Campos de Perfil", "C"},
        {2, SubeBaja::eBajar, 3, "", "B"},
        {2, SubeBaja::eSubir, 1, "", "C"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fila);
        cajas.clear();
        campos.refrescar();
        campos.setRecNo(c.fila);
        const std::size_t antes = server.requests().size();
        if (*c.caja == '\0') {
            server.answer(ModuleTestServer::envelopeB(R"({"Content":["NULL"],"tipo":"varNull"})"));
            std::swap(orden[std::size_t(c.fila - 1)], orden[std::size_t(c.resultado - 1)]);
        }
        EXPECT_EQ(dm.subeBajaOrden(c.accion, campos, QStringLiteral("SEC1"), QString()), c.resultado);
        EXPECT_FALSE(espera);
        EXPECT_EQ(campos.field(QStringLiteral("DF_CAMPO")).asString(), QString::fromLatin1(c.filaActual));
        if (*c.caja != '\0') {
            EXPECT_EQ(cajas, (std::vector<std::pair<QString, QString>>{
                                 {QStringLiteral("Campos de Perfil"), QString::fromUtf8(c.caja)}}));
            EXPECT_EQ(server.requests().size(), antes);
        } else {
            EXPECT_TRUE(cajas.empty());
            ASSERT_EQ(server.requests().size(), antes + 1);
            const std::string body = server.requests().back().body;
            EXPECT_NE(body.find(R"("iCatalogo":"36","iActual":")" + std::to_string(c.fila) +
                                R"(","iNuevo":")" + std::to_string(c.resultado) + R"(","sCodigo":"SEC1")"),
                      std::string::npos)
                << body;
        }
    }
    EXPECT_EQ(esperas, 4);
    struct Errores final : DataSetDialogs
    {
        bool dialogoAtencion(const QString &) override { return false; }
        void mensajeError(const QString &) override {}
        void dialogoError(const QString &caption, const QString &mensaje) override
        {
            vistos.emplace_back(caption, mensaje);
        }
        bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return false; }
        std::vector<std::pair<QString, QString>> vistos;
    } errores;
    DataSetDialogs *previos = DataSetDialogs::current();
    DataSetDialogs::install(&errores);
    EXPECT_EQ(dm.subeBajaOrden(static_cast<SubeBaja>(7), campos, QString(), QString()),
              campos.field(QStringLiteral("DF_ORDEN")).asInteger());
    DataSetDialogs::install(previos);
    EXPECT_EQ(errores.vistos,
              (std::vector<std::pair<QString, QString>>{
                  {QStringLiteral("Campos de Perfil"), QString::fromUtf8("Operación No Válida")}}));
    EXPECT_THROW(dm.subeBajaOrden(SubeBaja::eSubir, dm.cdsTools(), QString(), QString()), Error);
}

// The navigation reads the module's own conditions: what the module fetched, the navigation lists,
// and it lives as long as the module.
TEST(DmCatalogosNavegacion, theNavigationListsTheModulesConditions)
{
    DmCatalogos dm(ContextoCatalogos{});
    EXPECT_EQ(&dm.navegacion().cdsCondiciones(), &dm.cdsCondiciones());
    VelaLookupDataSet &c = dm.cdsCondiciones();
    // The rows come as a packet, as from the server: the conditions' own events (defaults,
    // checks, the write) stay out of the fixture.
    c.alAdquirirDatos = [](VelaClientDataSet &destino) {
        VelaClientDataSet d;
        d.init();
        d.addStringField(QStringLiteral("QU_CODIGO"), 8);
        d.addStringField(QStringLiteral("QU_DESCRIP"), 30);
        d.addStringField(QStringLiteral("QU_NAVEGA"), 1);
        d.addIntegerField(QStringLiteral("QU_ORDEN"));
        d.addStringField(QStringLiteral("QU_FILTRO"), 60);
        d.createTempDataset();
        const struct
        {
            const char *codigo, *descripcion, *navega;
            int orden;
        } filas[] = {{"PLANTA", "Personal de planta", "S", 2},
                     {"OCULTA", "No navega", "N", 1},
                     {"EVENT", "Eventuales", "S", 1}};
        for (const auto &f : filas) {
            d.append();
            d.field(QStringLiteral("QU_CODIGO")).setAsString(QString::fromLatin1(f.codigo));
            d.field(QStringLiteral("QU_DESCRIP")).setAsString(QString::fromLatin1(f.descripcion));
            d.field(QStringLiteral("QU_NAVEGA")).setAsString(QString::fromLatin1(f.navega));
            d.field(QStringLiteral("QU_ORDEN")).setAsInteger(f.orden);
            d.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_ACTIVO = 'S'"));
            d.post();
        }
        d.mergeChangeLog();
        destino.setData(d.data());
    };
    c.refrescar();
    std::vector<NavegacionCatalogos::ItemNavegacion> lista;
    EXPECT_EQ(dm.navegacion().llenaNavegacion(lista, QStringLiteral("PLANTA")), 2);
    QStringList textos;
    for (const auto &i : lista) {
        textos.append(i.texto);
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Todos"), QStringLiteral("Eventuales"),
                                   QStringLiteral("Personal de planta")}));
    dm.navegacion().setNavegacion(QStringLiteral("EVENT"));
    EXPECT_EQ(dm.navegacion().getNavegacionDescripcion(), QString::fromUtf8("Navegación: Eventuales"));
    EXPECT_EQ(dm.navegacion().filtroNavegacion(), QStringLiteral("CB_ACTIVO = 'S'"));
}

// The edit dialogs of other modules open through the module's hook with the data set's name, on
// modify and on add (with the new row appended); without a hook nothing opens. (The fixed
// perceptions, whose new row gets defaults of its own, are tried on their fields in
// parametros_test.cpp.)
TEST(DmCatalogosEdicion, dialogsOpenThroughTheModulesHook)
{
    DmCatalogos dm(ContextoCatalogos{});
    QStringList abiertos;
    dm.abreEdicion = [&abiertos](const QString &dataSet) { abiertos.append(dataSet); };
    for (const char *nombre : {"cdsPeriodo", "cdsTurnos", "cdsInvitadores", "cdsHorarios"}) {
        SCOPED_TRACE(nombre);
        VelaClientDataSet &ds = *dm.dataSet(QString::fromLatin1(nombre));
        ds.init();
        ds.addStringField(QStringLiteral("CODIGO"), 6);
        ds.createTempDataset();
        abiertos.clear();
        ds.modificar();
        ds.agregar();
        EXPECT_EQ(abiertos, (QStringList{QString::fromLatin1(nombre), QString::fromLatin1(nombre)}));
        EXPECT_EQ(ds.state(), DataSetState::Insert);
        ds.cancel();
    }
    dm.abreEdicion = nullptr;
    EXPECT_NO_THROW(dm.cdsTurnos().modificar());
}

// The concept's document: a blank name is refused with its box and changes nothing; a load goes
// through the installed routine and then names the document; without a new file only the name
// changes; deleting empties the three fields; nothing of it is sent.
TEST(DmCatalogosDocumento, conceptDocumentLoadsNamesAndDeletes)
{
    struct Errores final : DataSetDialogs
    {
        bool dialogoAtencion(const QString &) override { return false; }
        void mensajeError(const QString &) override {}
        void dialogoError(const QString &caption, const QString &mensaje) override
        {
            vistos.emplace_back(caption, mensaje);
        }
        bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return false; }
        std::vector<std::pair<QString, QString>> vistos;
    } errores;
    DataSetDialogs *previos = DataSetDialogs::current();
    DataSetDialogs::install(&errores);
    DmCatalogos dm(ContextoCatalogos{});
    QStringList cargados;
    dm.documentos.carga = [&cargados](ClientDataSet &d, const QString &archivo, const QString &blob,
                                      const QString &extension) {
        cargados.append(archivo);
        if (archivo.endsWith(QStringLiteral(".exe"))) {
            return false;
        }
        d.field(blob).setAsString(QStringLiteral("%PDF"));
        d.field(extension).setAsString(QStringLiteral("PDF"));
        return true;
    };
    VelaLookupDataSet &c = dm.cdsConceptoDetalle();
    // The document routines alone, on a data set made by hand: the concept's own checks and write
    // need the server and are tested against it.
    c.events() = DataSetEvents{};
    c.alCrearCampos = nullptr;
    c.alEnviarDatos = nullptr;
    c.init();
    c.addIntegerField(QStringLiteral("CO_NUMERO"));
    c.addBlobField(QStringLiteral("CO_D_BLOB"), 0);
    c.addStringField(QStringLiteral("CO_D_EXT"), 10);
    c.addStringField(QStringLiteral("CO_D_NOM"), 40);
    c.createTempDataset();
    c.append();
    c.field(QStringLiteral("CO_NUMERO")).setAsInteger(1);
    c.post();
    const auto campos = [&c] {
        return c.field(QStringLiteral("CO_D_BLOB")).asString() + QLatin1Char('|') +
               c.field(QStringLiteral("CO_D_EXT")).asString() + QLatin1Char('|') +
               c.field(QStringLiteral("CO_D_NOM")).asString();
    };
    EXPECT_FALSE(dm.cargaDocumento(QStringLiteral("/tmp/recibo.pdf"), QStringLiteral("   "), true));
    EXPECT_EQ(errores.vistos, (std::vector<std::pair<QString, QString>>{
                                  {QStringLiteral("Error en el Documento..."),
                                   QString::fromUtf8("El nombre no puede quedar vacío")}}));
    EXPECT_TRUE(cargados.isEmpty());
    EXPECT_EQ(c.state(), DataSetState::Browse);

    EXPECT_FALSE(dm.cargaDocumento(QStringLiteral("/tmp/programa.exe"), QStringLiteral("Programa"), true));
    EXPECT_EQ(campos(), QStringLiteral("||"));
    EXPECT_TRUE(dm.cargaDocumento(QStringLiteral("/tmp/recibo.pdf"), QStringLiteral("Recibo"), true));
    EXPECT_EQ(campos(), QStringLiteral("%PDF|PDF|Recibo"));
    EXPECT_TRUE(dm.cargaDocumento(QStringLiteral("/tmp/otro.pdf"), QStringLiteral("Recibo firmado"), false));
    EXPECT_EQ(campos(), QStringLiteral("%PDF|PDF|Recibo firmado"));
    EXPECT_EQ(cargados,
              (QStringList{QStringLiteral("/tmp/programa.exe"), QStringLiteral("/tmp/recibo.pdf")}));
    c.post();
    dm.borraDocumento();
    EXPECT_EQ(c.state(), DataSetState::Edit);
    EXPECT_EQ(campos(), QStringLiteral("||"));
    EXPECT_TRUE(c.field(QStringLiteral("CO_D_BLOB")).isNull());
    DataSetDialogs::install(previos);
}

// The generic write against the stand-in server, on a catalogue that each change reaches at once.
class DmCatalogosGrabaTest : public TablasEndToEndTest
{
protected:
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }
};

// Add, modify and delete reach the server; a duplicate code comes back on its row with "¡ Código
// Ya Existe !"; a blank code is refused before anything is sent; a deletion the server refuses
// keeps its row; a data set without a catalogue number is never silently not sent.
TEST_F(DmCatalogosGrabaTest, genericWriteEndToEnd)
{
    VelaLookupDataSet &t = catalogos->cdsTools();
    t.conectar();
    const int filas = t.recordCount();
    DialogScript cajas;
    cajas.answer({mrOk, mrOk});
    const auto agrega = [&t](const char *codigo, const char *descripcion) {
        t.append();
        t.field(QStringLiteral("TO_CODIGO")).setAsString(QString::fromLatin1(codigo));
        t.field(QStringLiteral("TO_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
        t.post();
    };
    agrega("CARETA9", "Careta de soldar");
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TO_DESCRIP FROM TOOL WHERE TO_CODIGO = 'CARETA9'")),
              QStringLiteral("Careta de soldar"));
    EXPECT_EQ(t.changeCount(), 0);
    ASSERT_TRUE(t.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("CARETA9")));
    t.edit();
    t.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Careta electrónica"));
    t.post();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TO_DESCRIP FROM TOOL WHERE TO_CODIGO = 'CARETA9'")),
              QString::fromUtf8("Careta electrónica"));
    EXPECT_TRUE(cajas.shown().empty());

    // The duplicate: one box on its row, the server's row untouched.
    agrega("CARETA9", "Otra vez");
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error al Agregar"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TO_DESCRIP FROM TOOL WHERE TO_CODIGO = 'CARETA9'")),
              QString::fromUtf8("Careta electrónica"));
    t.cancelUpdates();

    // The blank code.
    t.append();
    t.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("  "));
    EXPECT_THROW(t.post(), DataSetError);
    EXPECT_TRUE(t.isEditing());
    t.cancel();

    // A refused deletion keeps its row; an accepted one leaves the server.
    sqlExec(demo(), QStringLiteral("CREATE TRIGGER TOOL_EN_USO BEFORE DELETE ON TOOL WHEN OLD.TO_CODIGO = "
                                   "'CARETA9' BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint "
                                   "failed'); END"));
    ASSERT_TRUE(t.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("CARETA9")));
    t.deleteRecord();
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[1].titulo, QStringLiteral("Error al Borrar"));
    EXPECT_TRUE(t.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("CARETA9")));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM TOOL WHERE TO_CODIGO = 'CARETA9'")),
              QStringLiteral("1"));
    sqlExec(demo(), QStringLiteral("DROP TRIGGER TOOL_EN_USO"));
    t.cancelUpdates();
    ASSERT_TRUE(t.locate(QStringLiteral("TO_CODIGO"), QStringLiteral("CARETA9")));
    t.deleteRecord();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM TOOL WHERE TO_CODIGO = 'CARETA9'")),
              QStringLiteral("0"));
    EXPECT_EQ(t.recordCount(), filas);
    EXPECT_EQ(cajas.shown().size(), 2u);

    EXPECT_THROW(catalogos->grabaCatalogo(catalogos->cdsTemp()), Error);
}

} // namespace cardo
