/*
 * Follows a VelaClientDataSet through fetching, editing, sending, caching and reconciling, with
 * handlers in place of a server. VcdsServer supplies packets and counts the fetches, and that
 * count tells whether rows came from the server or from a cache file. The cache settings are
 * global to the process, so VcdsFixture resets them around each test and points them at folders in
 * its own temporary directory. Tests that bring up a message box install VcdsTestDialogs first.
 */
#include "foundation/vela_client_data_set.h"

#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <signal.h>
#include <sys/resource.h>

#include <utility>

namespace cardo {

// The server side of the tests: a packet of CODIGO, NOMBRE, FECHA rows that alAdquirirDatos
// assigns, counting the calls.
struct VcdsServer
{
    int fetches = 0;
    // Read at the time of each fetch, so a test can assign another packet to change what the next
    // one brings.
    QByteArray packet;

    // Makes the packet with a real ClientDataSet instead of fixed bytes. FECHA is never assigned
    // and stays null.
    static QByteArray packetOf(const QList<std::pair<int, QString>> &rows)
    {
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::DateTime});
        ds.createDataSet();
        for (const auto &[code, name] : rows) {
            ds.append();
            ds.field(QStringLiteral("CODIGO")).setAsInteger(code);
            ds.field(QStringLiteral("NOMBRE")).setAsString(name);
            ds.post();
        }
        return ds.data();
    }

    void attach(VelaClientDataSet &ds)
    {
        // The handler keeps a pointer to this server, so the server must still exist whenever the
        // data set fetches.
        ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
            ++fetches;
            d.setData(packet);
        };
    }

    // Walks the whole set and leaves the cursor at the end, so callers that need a current row
    // must move it again.
    static QStringList names(ClientDataSet &ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("NOMBRE")).asString();
        }
        return out;
    }
};

class VcdsFixture : public ::testing::Test
{
protected:
    // Cleared before as well as after, so settings left by code outside this fixture cannot switch
    // caching on.
    void SetUp() override { VelaClientDataSet::limpiaGlobales(); }
    void TearDown() override { VelaClientDataSet::limpiaGlobales(); }

    // Caching on, both folders inside the test's folder.
    void cacheOn()
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("empresa")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sistema")));
        VelaDataSetGlobals &g = VelaClientDataSet::globales();
        g.cacheActivo = true;
        g.carpetaCache = m_dir.filePath(QStringLiteral("empresa"));
        g.cacheSistemaActivo = true;
        // This folder ends in a slash and the other does not, so the expected file paths show that
        // exactly one separator is used in both cases.
        g.carpetaCacheSistema = m_dir.filePath(QStringLiteral("sistema")) + QLatin1Char('/');
    }

    void setUpCached(VelaClientDataSet &ds, VcdsServer &server,
                     const QString &name = QStringLiteral("cdsPuestos"))
    {
        // The name becomes the file name, so two sets with the same name and folder share one
        // cache file.
        ds.setName(name);
        ds.setUsaCache(true);
        server.attach(ds);
    }

    // gtest builds a new fixture for each test, so each one starts with an empty folder.
    testing::TempDir m_dir;
};

using VcdsLifeCycle = VcdsFixture;
using VcdsCache = VcdsFixture;
using VcdsReconcileRows = VcdsFixture;

TEST_F(VcdsLifeCycle, conectarFetchesOnceUntilTheDataIsStale)
{
    VelaClientDataSet ds;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    server.attach(ds);
    ds.conectar();
    // The set is open and not marked stale, so this second call must not fetch.
    ds.conectar();
    EXPECT_EQ(server.fetches, 1);
    EXPECT_TRUE(ds.isActive());
    EXPECT_FALSE(ds.hayQueRefrescar());

    // Only marks the set; the fetch waits for the next conectar, which clears the mark.
    ds.setDataChange();
    EXPECT_TRUE(ds.hayQueRefrescar());
    ds.conectar();
    EXPECT_EQ(server.fetches, 2);
    EXPECT_FALSE(ds.hayQueRefrescar());

    // A closed data set is always fetched.
    ds.close();
    ds.conectar();
    EXPECT_EQ(server.fetches, 3);
}

TEST_F(VcdsLifeCycle, aChangeNoticeWhileSendingIsIgnoredByTheSetBeingSent)
{
    VelaClientDataSet ds;
    VelaClientDataSet sibling;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    server.attach(ds);
    ds.conectar();
    bool sawSending = false;
    // Imitates a change notice that arrives during the sending. The set being sent caused the
    // change and ignores the notice, while its sibling is marked stale.
    ds.alEnviarDatos = [&](VelaClientDataSet &d) {
        sawSending = d.enviando();
        d.setDataChange();
        sibling.setDataChange();
    };
    ds.enviar();
    EXPECT_TRUE(sawSending);
    EXPECT_FALSE(ds.enviando());
    EXPECT_FALSE(ds.hayQueRefrescar());
    EXPECT_TRUE(sibling.hayQueRefrescar());

    // Once the sending is over, a notice counts again and leads to the second fetch.
    ds.setDataChange();
    ds.conectar();
    EXPECT_EQ(server.fetches, 2);
}

TEST_F(VcdsLifeCycle, aFailingHandlerPropagatesClearsItsFlagsAndWritesNoCache)
{
    cacheOn();
    VelaClientDataSet ds;
    ds.setName(QStringLiteral("cdsFalla"));
    ds.setUsaCache(true);
    // Marked stale beforehand, to show that a failed fetch leaves the mark and the next conectar
    // would try again.
    ds.setDataChange();
    bool disabledInside = false;
    ds.alAdquirirDatos = [&](VelaClientDataSet &d) {
        // Controls are disabled while the handler runs and must be enabled again even when it
        // throws.
        disabledInside = d.controlsDisabled();
        throw Error(QStringLiteral("Servidor caído"));
    };
    EXPECT_THROW(ds.conectar(), Error);
    EXPECT_TRUE(disabledInside);
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_TRUE(ds.hayQueRefrescar());

    // The fetch brought no data, so the set gets a table of its own before sending is tried.
    ds.addIntegerField(QStringLiteral("CODIGO"));
    ds.createTempDataset();
    ds.alEnviarDatos = [](VelaClientDataSet &) { throw Error(QStringLiteral("Servidor caído")); };
    EXPECT_THROW(ds.enviar(), Error);
    EXPECT_FALSE(ds.enviando());
    // Neither failure may leave a file, or a later start would read it as good data.
    EXPECT_FALSE(QFileInfo::exists(ds.archivoCache()));
}

TEST_F(VcdsLifeCycle, refrescarWithoutHandlerKeepsTheFlagAndStillWritesTheCache)
{
    cacheOn();
    VelaClientDataSet ds;
    ds.setName(QStringLiteral("cdsTemporal"));
    ds.setUsaCache(true);
    ds.init();
    ds.addIntegerField(QStringLiteral("CODIGO"));
    ds.addStringField(QStringLiteral("NOMBRE"), 20);
    ds.createTempDataset();
    ds.append();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Único"));
    ds.post();
    ds.setDataChange();
    // With no handler nothing new arrives, so the mark stays, but the rows already in memory are
    // still written to the cache.
    ds.refrescar();
    EXPECT_TRUE(ds.hayQueRefrescar());

    ClientDataSet copy;
    // Read back with a plain ClientDataSet, which shows that the file holds a complete packet.
    copy.loadFromFile(m_dir.filePath(QStringLiteral("empresa/cdsTemporal.cds")));
    EXPECT_EQ(VcdsServer::names(copy), QStringList{QStringLiteral("Único")});
}

TEST_F(VcdsLifeCycle, agregarAppendsAndCallsModificarUnlessItHasItsOwnHandler)
{
    VelaClientDataSet ds;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    server.attach(ds);
    ds.conectar();
    int modificar = 0;
    // Without alAgregar, the row is appended first and alModificar runs next, which is why it
    // finds the Insert state.
    ds.alModificar = [&modificar](VelaClientDataSet &d) {
        ++modificar;
        EXPECT_EQ(d.state(), DataSetState::Insert);
    };
    ds.agregar();
    EXPECT_EQ(modificar, 1);
    // Drops the unfinished row, so the state checked at the end comes from the second agregar
    // alone.
    ds.cancel();

    int agregar = 0;
    // This handler replaces the whole default: no row is appended, alModificar is not called and
    // the set stays in Browse.
    ds.alAgregar = [&agregar](VelaClientDataSet &) { ++agregar; };
    ds.agregar();
    EXPECT_EQ(agregar, 1);
    EXPECT_EQ(modificar, 1);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(VcdsLifeCycle, borrarAsksFirstAndDeletesOnlyOnOk)
{
    VelaClientDataSet ds;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
    server.attach(ds);
    ds.conectar();

    // With no boxes installed the question is answered as its Cancel button would.
    ds.borrar();
    EXPECT_EQ(ds.recordCount(), 2);

    VcdsTestDialogs dialogs;
    // The boxes are installed now but answer false, so the question is recorded and the row stays.
    ds.borrar();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(dialogs.shown, QStringList{QString::fromUtf8("atencion|¿ Desea Borrar Este Registro ?")});

    dialogs.answer = true;
    ds.borrar();
    EXPECT_EQ(VcdsServer::names(ds), QStringList{QStringLiteral("Dos")});
    // The deletion is only a pending change until it is sent and reconciled.
    EXPECT_EQ(ds.changeCount(), 1);

    int borrar = 0;
    // With its own handler the set neither asks nor deletes: no box is shown and the remaining row
    // stays.
    ds.alBorrar = [&borrar](VelaClientDataSet &) { ++borrar; };
    dialogs.shown.clear();
    ds.borrar();
    EXPECT_EQ(borrar, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(VcdsLifeCycle, enviarWithoutHandlerPostsOnlyARowBeingEdited)
{
    VelaClientDataSet ds;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    server.attach(ds);
    ds.conectar();
    // In Browse there is nothing to post, and the call must do nothing instead of raising an
    // error.
    EXPECT_NO_THROW(ds.enviar());
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Otro"));
    ds.enviar();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    // The row is posted but, with no handler to send it, the change stays pending.
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(VcdsLifeCycle, alCrearCamposRunsEachTimeTheFieldsAreMade)
{
    VelaClientDataSet ds;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    server.attach(ds);
    int made = 0;
    // Each fetch makes the fields anew, so a calculated field must be added every time: once for
    // conectar and once for refrescar.
    ds.alCrearCampos = [&made](VelaClientDataSet &d) {
        ++made;
        d.createCalculated(QStringLiteral("DOBLE"), FieldType::Integer, 0);
    };
    ds.conectar();
    ds.refrescar();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(ds.field(QStringLiteral("DOBLE")).fieldKind(), FieldKind::Calculated);
}

TEST_F(VcdsLifeCycle, temporaryTablesStartFromCleanDefinitions)
{
    VelaClientDataSet ds;
    ds.addIntegerField(QStringLiteral("VIEJO"));
    ds.createTempDataset();
    // A filter and an index on VIEJO are left behind on purpose; kept after init, they would name
    // a field the next table lacks.
    ds.setFilter(QStringLiteral("VIEJO > 0"));
    ds.setFiltered(true);
    ds.setIndexFieldNames(QStringLiteral("VIEJO"));

    // Closes the set and clears filter, index and definitions. It has to come before the new
    // fields are added, or they would join the old ones.
    ds.init();
    EXPECT_FALSE(ds.isActive());
    EXPECT_FALSE(ds.isFiltered());
    EXPECT_TRUE(ds.filter().isEmpty());
    EXPECT_TRUE(ds.indexFieldNames().isEmpty());
    EXPECT_TRUE(ds.fieldDefs().empty());

    ds.addStringField(QStringLiteral("S"), 12);
    ds.addFloatField(QStringLiteral("F"));
    ds.addBlobField(QStringLiteral("B"), 5);
    ds.addBooleanField(QStringLiteral("L"));
    ds.addDateField(QStringLiteral("D"));
    ds.addDateTimeField(QStringLiteral("DT"));
    ds.addIntegerField(QStringLiteral("I"));
    ds.createTempDataset();
    // Listed in the order in which the fields were added, since they are compared by position.
    const struct
    {
        const char *name;
        FieldType type;
        int size;
    } expected[] = {
        {"S", FieldType::String, 12}, {"F", FieldType::Float, 0}, {"B", FieldType::Blob, 5},
        {"L", FieldType::Boolean, 0}, {"D", FieldType::Date, 0},  {"DT", FieldType::DateTime, 0},
        {"I", FieldType::Integer, 0},
    };
    // An ASSERT, because the loop below reads seven fields by index.
    ASSERT_EQ(ds.fieldCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(ds.fieldAt(i).fieldName(), QLatin1String(expected[i].name));
        EXPECT_EQ(ds.fieldAt(i).dataType(), expected[i].type);
        EXPECT_EQ(ds.fieldAt(i).size(), expected[i].size);
    }
    EXPECT_TRUE(ds.isActive());
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.findField(QStringLiteral("VIEJO")), nullptr);
}

// ---- cache files ----------------------------------------------------------------------------

TEST_F(VcdsCache, aMissingFileIsFetchedAndWrittenAndReadAfterARestart)
{
    cacheOn();
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
    const QString file = m_dir.filePath(QStringLiteral("empresa/cdsPuestos.cds"));
    {
        // The block ends the first object's life, so the second one can get its rows only from the
        // file or the server, as after a restart.
        VelaClientDataSet ds;
        setUpCached(ds, server);
        EXPECT_EQ(ds.archivoCache(), file);
        ds.conectar();
        EXPECT_EQ(server.fetches, 1);
        ASSERT_TRUE(QFileInfo(file).isFile());
    }
    VelaClientDataSet again;
    setUpCached(again, server);
    again.conectar();
    EXPECT_EQ(server.fetches, 1);
    EXPECT_EQ(VcdsServer::names(again), (QStringList{QStringLiteral("Uno"), QStringLiteral("Dos")}));
    // Rows read from the file are the base data, not changes waiting to be sent.
    EXPECT_EQ(again.changeCount(), 0);
}

TEST_F(VcdsCache, aStaleCachedSetReloadsFromItsFileNotFromTheServer)
{
    cacheOn();
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Servidor")}});
    VelaClientDataSet ds;
    setUpCached(ds, server);
    // The file holds other rows than the server, so the names show which source was used. It is
    // already there at the first conectar and is preferred to a fetch.
    m_dir.writeFile(QStringLiteral("empresa/cdsPuestos.cds"),
                    VcdsServer::packetOf({{7, QStringLiteral("Archivo")}}));
    ds.conectar();
    EXPECT_EQ(VcdsServer::names(ds), QStringList{QStringLiteral("Archivo")});

    m_dir.writeFile(QStringLiteral("empresa/cdsPuestos.cds"),
                    VcdsServer::packetOf({{8, QStringLiteral("Nuevo")}}));
    // For a cached set, stale means reading the file again: the count stays at zero and the mark
    // is cleared all the same.
    ds.setDataChange();
    ds.conectar();
    EXPECT_EQ(server.fetches, 0);
    EXPECT_FALSE(ds.hayQueRefrescar());
    EXPECT_EQ(VcdsServer::names(ds), QStringList{QStringLiteral("Nuevo")});

    // Only an explicit refresh asks the server, and it writes the file again.
    ds.refrescar();
    EXPECT_EQ(server.fetches, 1);
    ClientDataSet copy;
    copy.loadFromFile(ds.archivoCache());
    EXPECT_EQ(VcdsServer::names(copy), QStringList{QStringLiteral("Servidor")});
}

TEST_F(VcdsCache, whenCachingDoesNotApplyEveryConnectFetchesAndNoFileIsWritten)
{
    // Each row takes away one condition for caching. The last shows that a set owned by dmSistema
    // depends on the system switch even while the general one is on.
    const struct
    {
        const char *what;
        bool cacheActivo;
        bool usaCache;
        bool emptyFolder;
        const char *owner;
        bool sistemaActivo;
    } cases[] = {
        {"cache off", false, true, false, "dmCatalogos", true},
        {"set does not use it", true, false, false, "dmCatalogos", true},
        {"empty folder", true, true, true, "dmCatalogos", true},
        {"system set, system cache off", true, true, false, "dmSistema", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Called in each round to restore the switches and the folder changed by the previous row.
        cacheOn();
        VelaDataSetGlobals &g = VelaClientDataSet::globales();
        g.cacheActivo = c.cacheActivo;
        g.cacheSistemaActivo = c.sistemaActivo;
        if (c.emptyFolder) {
            g.carpetaCache.clear();
        }
        VcdsServer server;
        server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
        VelaClientDataSet ds;
        setUpCached(ds, server, QStringLiteral("cdsSinCache"));
        ds.setUsaCache(c.usaCache);
        ds.setOwnerName(QString::fromLatin1(c.owner));
        ds.conectar();
        // Makes the second conectar need data again; with caching it would read the file and the
        // count would stay at 1.
        ds.setDataChange();
        ds.conectar();
        EXPECT_EQ(server.fetches, 2);
        EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("empresa"))).isEmpty());
        EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("sistema"))).isEmpty());
        // Looks beside the two folders as well, where a file could land if the path were built
        // wrongly.
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(VcdsCache, theSystemDataModuleKeepsItsFilesInTheSystemFolder)
{
    cacheOn();
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    VelaClientDataSet ds;
    setUpCached(ds, server, QStringLiteral("cdsGrupos"));
    ds.setOwnerName(QStringLiteral("dmSistema"));
    // The system folder was given with a final slash, which must not be doubled.
    EXPECT_EQ(ds.archivoCache(), m_dir.filePath(QStringLiteral("sistema/cdsGrupos.cds")));
    ds.conectar();
    EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral("sistema/cdsGrupos.cds"))).isFile());
    EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("empresa"))).isEmpty());

    // The owner's name is compared exactly.
    ds.setOwnerName(QStringLiteral("DMSISTEMA"));
    EXPECT_EQ(ds.archivoCache(), m_dir.filePath(QStringLiteral("empresa/cdsGrupos.cds")));
}

TEST_F(VcdsCache, aDamagedFileIsFetchedAgainAndRewritten)
{
    cacheOn();
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    const QByteArray good = VcdsServer::packetOf({{2, QStringLiteral("Dos")}});
    // Half a packet, plain text and an empty file: three ways in which a file can exist and still
    // not be readable as a packet.
    const QByteArray damaged[] = {good.left(good.size() / 2), QByteArrayLiteral("no es un paquete"),
                                  QByteArray()};
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        m_dir.writeFile(QStringLiteral("empresa/cdsPuestos.cds"), bytes);
        VelaClientDataSet ds;
        // The server is shared by all rounds, so each one counts from its own start.
        const int before = server.fetches;
        setUpCached(ds, server);
        ds.conectar();
        EXPECT_EQ(server.fetches, before + 1);
        EXPECT_EQ(VcdsServer::names(ds), QStringList{QStringLiteral("Uno")});
        // The file is compared byte by byte with the packet the server gave, so the cache must
        // hold it unchanged.
        EXPECT_EQ(m_dir.readFile(QStringLiteral("empresa/cdsPuestos.cds")), server.packet);
    }
}

TEST_F(VcdsCache, filesAreTheUsersAloneAndNoOtherUsersFolderIsTrusted)
{
    cacheOn();
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Fórmula")}});
    const QString file = m_dir.filePath(QStringLiteral("empresa/cdsPuestos.cds"));
    // A file left readable by others is replaced by one that is not.
    m_dir.writeFile(QStringLiteral("empresa/cdsPuestos.cds"), QByteArrayLiteral("viejo"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        VelaClientDataSet ds;
        setUpCached(ds, server);
        ds.conectar();
        ASSERT_EQ(m_dir.readFile(QStringLiteral("empresa/cdsPuestos.cds")), server.packet);
        // Qt also reports the rights of the user running the program as ReadUser and WriteUser.
        // They are masked out so that only those of owner, group and others are compared.
        EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A folder others may write into: a file planted there is not read, nothing is written, and
    // the refusal says why; the data fetched stays.
    const QString folder = m_dir.filePath(QStringLiteral("empresa"));
    // Kept to undo the change at the end of each round, so the next one adds a single permission
    // to the private folder.
    const QFileDevice::Permissions privada = QFile::permissions(folder);
    for (const QFileDevice::Permission abierta : {QFileDevice::WriteGroup, QFileDevice::WriteOther}) {
        SCOPED_TRACE(int(abierta));
        const QByteArray planted = VcdsServer::packetOf({{9, QStringLiteral("Plantado")}});
        m_dir.writeFile(QStringLiteral("empresa/cdsPuestos.cds"), planted);
        ASSERT_TRUE(QFile::setPermissions(folder, privada | abierta));
        VelaClientDataSet ds;
        setUpCached(ds, server);
        const int before = server.fetches;
        // Caught by hand because the message is checked too: it must name the folder.
        try {
            ds.conectar();
            ADD_FAILURE() << "a folder others may write into was used";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(folder)) << e.message().toStdString();
        }
        // The order shows here: the file is passed over, the server is asked, and only the writing
        // afterwards raises the error, so the fetched rows are already in the set.
        EXPECT_EQ(server.fetches, before + 1);
        EXPECT_EQ(VcdsServer::names(ds), QStringList{QString::fromUtf8("Fórmula")});
        EXPECT_EQ(m_dir.readFile(QStringLiteral("empresa/cdsPuestos.cds")), planted);
        ASSERT_TRUE(QFile::setPermissions(folder, privada));
    }
}

// Lets files grow to at most `bytes` for its lifetime: a write beyond fails (EFBIG) instead of
// stopping the process. Root writes anywhere, but not past this limit.
class VcdsFileSizeLimit final
{
public:
    explicit VcdsFileSizeLimit(rlim_t bytes)
    {
        // Done before the limit is lowered, because the default action of this signal ends the
        // process.
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~VcdsFileSizeLimit()
    {
        // Undone in reverse order: the limit goes back first, so no write can exceed it once the
        // signal has its old action again.
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }
    VcdsFileSizeLimit(const VcdsFileSizeLimit &) = delete;
    VcdsFileSizeLimit &operator=(const VcdsFileSizeLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    // Set in the constructor, where a gtest ASSERT cannot be used; the test checks it through
    // ok().
    bool m_ok = false;
};

TEST_F(VcdsCache, aFailedWriteRaisesAndLeavesThePreviousFileIntact)
{
    cacheOn();
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}});
    VelaClientDataSet ds;
    setUpCached(ds, server);
    ds.conectar();
    // The first, small file is kept to compare with what is on disk after the failed write.
    const QByteArray previous = m_dir.readFile(QStringLiteral("empresa/cdsPuestos.cds"));
    ASSERT_EQ(previous, server.packet);

    QList<std::pair<int, QString>> many;
    for (int i = 0; i < 2000; ++i) {
        many.append({i, QStringLiteral("Renglón %1").arg(i)});
    }
    server.packet = VcdsServer::packetOf(many);
    // More than twice the limit of 4096 set below, so the write is sure to fail part of the way.
    ASSERT_GT(server.packet.size(), 8192);
    {
        // Lives only for the refresh, so that nothing else the test writes falls under the limit.
        const VcdsFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_THROW(ds.refrescar(), Error);
    }
    EXPECT_EQ(m_dir.readFile(QStringLiteral("empresa/cdsPuestos.cds")), previous);
    // Hidden files are listed too, so a half-written temporary file left in the folder would be
    // noticed.
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("empresa"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cdsPuestos.cds")});
    // The fetched data stays in the data set.
    EXPECT_EQ(ds.recordCount(), 2000);

    // A folder that cannot exist (its parent is a regular file) fails the same way.
    m_dir.writeFile(QStringLiteral("archivo"), QByteArrayLiteral("x"));
    // A path below a regular file cannot be created by any user, so this also fails when the tests
    // run as root.
    VelaClientDataSet::globales().carpetaCache = m_dir.filePath(QStringLiteral("archivo/cache"));
    try {
        ds.refrescar();
        FAIL() << "the write should fail";
    } catch (const Error &e) {
        // The message must give the full path of the file, not just its folder.
        EXPECT_TRUE(e.message().contains(m_dir.filePath(QStringLiteral("archivo/cache/cdsPuestos.cds"))))
            << e.message().toStdString();
    }
    EXPECT_EQ(m_dir.readFile(QStringLiteral("archivo")), QByteArrayLiteral("x"));
}

// ---- reconcile ------------------------------------------------------------------------------

// A one-row data set like the row a reconcile-error handler receives.
static void vcdsRowOf(ClientDataSet &row, int code, DateTime date)
{
    row.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
    row.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
    row.addFieldDef({QStringLiteral("FECHA"), FieldType::DateTime});
    row.createDataSet();
    row.append();
    row.field(QStringLiteral("CODIGO")).setAsInteger(code);
    row.field(QStringLiteral("FECHA")).setAsDateTime(date);
    row.post();
}

TEST_F(VcdsReconcileRows, reconciliaErrorShowsTheMessageAndCancelsOnlyDeletions)
{
    VcdsTestDialogs dialogs;
    VelaClientDataSet ds;
    ClientDataSet row;
    vcdsRowOf(row, 5, DateTime::encodeDate(2024, 3, 1));
    // A refused deletion is cancelled, while a refused insertion or change aborts. The box shows
    // the same message for all three.
    const struct
    {
        UpdateKind kind;
        ReconcileAction action;
    } cases[] = {
        {UpdateKind::Delete, ReconcileAction::Cancel},
        {UpdateKind::Insert, ReconcileAction::Abort},
        {UpdateKind::Modify, ReconcileAction::Abort},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        dialogs.shown.clear();
        EXPECT_EQ(
            ds.reconciliaError(row, c.kind, {}, QStringLiteral("CODIGO;FECHA"), QStringLiteral("Falló")),
            c.action);
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("error|Falló")});
    }
    // reconciliaError also remembers the key fields and their values, which posicionaError uses
    // later to find the row.
    EXPECT_EQ(ds.camposLlaveError(), QStringLiteral("CODIGO;FECHA"));
    ASSERT_EQ(ds.llaveError().size(), 2u);
    EXPECT_EQ(ds.llaveError()[0], OleVariant(5));
    // A date in the key is kept as text with the day first and no time: 1 March 2024 becomes
    // 01/03/2024.
    EXPECT_EQ(ds.llaveError()[1], OleVariant(QStringLiteral("01/03/2024")));

    // An unknown key field raises an error instead of being skipped.
    EXPECT_THROW(ds.reconciliaError(row, UpdateKind::Modify, {}, QStringLiteral("NO_EXISTE"), QString()),
                 DataSetError);
}

TEST_F(VcdsReconcileRows, posicionaErrorFindsTheLastRowWithTheKeyComparingDatesByDay)
{
    VcdsTestDialogs dialogs;
    VelaClientDataSet ds;
    ds.addIntegerField(QStringLiteral("CODIGO"));
    ds.addStringField(QStringLiteral("NOMBRE"), 20);
    ds.addDateTimeField(QStringLiteral("FECHA"));
    ds.createTempDataset();
    // No error has been remembered yet, so there is no row to look for and the answer is false.
    EXPECT_FALSE(ds.posicionaError());

    const DateTime day = DateTime::encodeDate(2024, 3, 1);
    // A and C share code and day and differ only in the time, so the key fits both.
    const struct
    {
        int code;
        const char *name;
        double time;
    } rows[] = {
        {1, "A", 0.25},
        {2, "B", 0.5},
        {1, "C", 0.75},
        {3, "D", 0.1},
    };
    for (const auto &r : rows) {
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsInteger(r.code);
        ds.field(QStringLiteral("NOMBRE")).setAsString(QString::fromLatin1(r.name));
        ds.field(QStringLiteral("FECHA")).setAsDateTime(DateTime(day.days() + r.time));
        ds.post();
    }
    ClientDataSet row;
    // The time 0.9 matches neither 0.25 nor 0.75, so a find proves that only the day is compared.
    // Of the two rows that fit, the last one, C, becomes current.
    vcdsRowOf(row, 1, DateTime(day.days() + 0.9));
    (void)ds.reconciliaError(row, UpdateKind::Modify, {}, QStringLiteral("CODIGO;FECHA"), QString());
    EXPECT_TRUE(ds.posicionaError());
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("C"));

    ClientDataSet other;
    vcdsRowOf(other, 9, day);
    (void)ds.reconciliaError(other, UpdateKind::Modify, {}, QStringLiteral("CODIGO;FECHA"), QString());
    EXPECT_FALSE(ds.posicionaError());
    // When no row has the key, the cursor is left on the first row.
    EXPECT_EQ(ds.recNo(), 1);

    (void)ds.reconciliaError(other, UpdateKind::Modify, {}, QStringLiteral("NOMBRE"), QString());
    // The key on NOMBRE remembered just before survives init. The new table has no such field, so
    // the search raises an error.
    ds.init();
    ds.addIntegerField(QStringLiteral("CODIGO"));
    ds.createTempDataset();
    EXPECT_THROW(ds.posicionaError(), DataSetError);
}

TEST_F(VcdsReconcileRows, deltaNullAndReconciliarFollowThePendingChanges)
{
    VcdsTestDialogs dialogs;
    VelaClientDataSet ds;
    VcdsServer server;
    server.packet = VcdsServer::packetOf({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
    server.attach(ds);
    ds.conectar();
    // With no changes the result is null, not an empty packet, so a caller can tell that there is
    // nothing to send.
    EXPECT_TRUE(ds.deltaNull().isNull());

    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Cambio"));
    ds.post();
    const OleVariant delta = ds.deltaNull();
    ASSERT_TRUE(delta.isByteArray());
    EXPECT_EQ(delta.toByteArray(), ds.delta());

    // The server refuses the change: the handler shows it and remembers the row.
    const PacketContent content = DataPacket::decode(ds.delta());
    ReconcileEntry refused;
    refused.status = DeltaStatus::Modified;
    refused.recordId = content.recordIds.back();
    refused.message = QStringLiteral("Violation of PRIMARY KEY constraint");
    const QByteArray answer = DataPacket::encodeReconcile(content.fields, {refused});
    // Must be set before reconciliar, which calls it for each refused row. It passes the server's
    // message on to be shown and stores the key.
    ds.events().onReconcileError = [&ds](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        return ds.reconciliaError(row, kind, e, QStringLiteral("CODIGO"), e.message);
    };
    EXPECT_FALSE(ds.reconciliar(OleVariant::fromByteArray(answer)));
    EXPECT_TRUE(ds.huboErrores());
    // The handler answered Abort for a modified row, so the change remains pending and can be
    // corrected and sent again.
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("error|Violation of PRIMARY KEY constraint")});
    // Moves away from the first row, so posicionaError has to bring the cursor back to the refused
    // one.
    ds.last();
    EXPECT_TRUE(ds.posicionaError());
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Cambio"));

    // Null is the answer of a server that refused nothing.
    EXPECT_TRUE(ds.reconciliar(OleVariant::null()));
    EXPECT_FALSE(ds.huboErrores());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(ds.deltaNull().isNull());
}

} // namespace cardo
