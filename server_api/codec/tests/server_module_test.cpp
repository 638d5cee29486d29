/*
 * Checks the table of server modules in two ways: by rules that hold for each row, and by literal
 * values for a sample of rows. The first test ties each row to both lookups, by enum value and by
 * class identifier. The others pin sampled rows, the set of modules on envelope A, and the null
 * result for an identifier without a row. They share no state, so their order is free.
 */
#include "server_api/codec/server_module.h"

#include <gtest/gtest.h>

#include <set>

namespace cardo {

TEST(ServerModules, listEveryModuleOnceInItsOrder)
{
    const auto modules = serverModules();
    ASSERT_EQ(modules.size(), 22u);
    std::set<QString> applications;
    std::set<QString> libraries;
    std::set<QUuid> classIds;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const ServerModuleInfo &info = modules[i];
        SCOPED_TRACE(QString(info.applicationName).toStdString());
        // The enum value is the row's position, so an enumerator and its row have to be inserted
        // or moved together.
        EXPECT_EQ(std::size_t(info.module), i);
        // Addresses are compared, not contents: the lookup has to return the table's own row, and
        // serverModules() a view of those rows, since copies would fail here.
        EXPECT_EQ(&serverModuleInfo(info.module), &info);
        EXPECT_FALSE(info.classId.isNull());
        EXPECT_TRUE(QString(info.libraryName).endsWith(QLatin1String("API")));
        EXPECT_EQ(findServerModule(info.classId), &info);
        // Holds both ways: a row without an envelope has 0 operations, and a row with A or B has
        // some.
        EXPECT_EQ(info.envelope == Envelope::None, info.operationCount == 0);
        applications.insert(QString(info.applicationName));
        libraries.insert(QString(info.libraryName));
        classIds.insert(info.classId);
    }
    // A set drops duplicates, so two rows with one name would leave 21 entries against 22 rows.
    EXPECT_EQ(applications.size(), modules.size());
    EXPECT_EQ(libraries.size(), modules.size());
    EXPECT_EQ(classIds.size(), modules.size());
}

TEST(ServerModules, keepTheirNamesAndIdentifiers)
{
    const struct
    {
        ServerModule module;
        const char *application;
        const char *library;
        const char *classId;
        Envelope envelope;
        int operations;
    } cases[] = {
        {ServerModule::Global, "global", "GlobalAPI", "{FC480964-88D5-11D3-8BBE-0050DA04EAC5}", Envelope::A,
         6},
        {ServerModule::Login, "login", "LoginAPI", "{5B24F01A-8891-11D3-8BBD-0050DA04EAC5}", Envelope::B, 35},
        {ServerModule::Sistema, "sistema", "SistemaAPI", "{9F7939B4-88BA-11D3-8DEB-0050DA04EAA0}",
         Envelope::B, 184},
        {ServerModule::DCalcNomina, "dcalcnomina", "DCalcNominaAPI", "{54C4A329-A9AF-11D3-8E51-0050DA04EAA0}",
         Envelope::B, 13},
        {ServerModule::TimbradoCatalogos, "TimbradoCatalogos", "TimbradoCatalogosAPI",
         "{3A10B2C6-DC89-40CF-A722-89DD17A68E28}", Envelope::A, 2},
        {ServerModule::ServerMedico, "servermedico", "ServerMedicoAPI",
         "{A659B426-B0A9-4CE1-BA66-4262DBCD3DC9}", Envelope::None, 0},
        {ServerModule::TimbradoSistema, "TimbradoSistema", "TimbradoSistemaAPI",
         "{F67F4524-CDD2-4BD8-8391-AE7A292392A6}", Envelope::A, 3},
        {ServerModule::Presupuestos, "presupuestos", "PresupuestosAPI",
         "{2416AB8B-40E0-4D3B-925C-9209CD3F0717}", Envelope::B, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.application);
        const ServerModuleInfo &info = serverModuleInfo(c.module);
        EXPECT_EQ(QString(info.applicationName), QString::fromLatin1(c.application));
        EXPECT_EQ(QString(info.libraryName), QString::fromLatin1(c.library));
        // A malformed literal parses to a null QUuid, which fails here because the first test
        // requires non-null identifiers.
        EXPECT_EQ(info.classId, QUuid(QString::fromLatin1(c.classId)));
        EXPECT_EQ(info.envelope, c.envelope);
        EXPECT_EQ(info.operationCount, c.operations);
    }
}

TEST(ServerModules, envelopeAIsUsedBySixModules)
{
    std::set<QString> envelopeA;
    for (const ServerModuleInfo &info : serverModules()) {
        if (info.envelope == Envelope::A) {
            envelopeA.insert(QString(info.applicationName));
        }
    }
    // Comparing whole sets also catches one module leaving envelope A while another joins it,
    // which a count of six would miss.
    EXPECT_EQ(envelopeA, (std::set<QString>{"global", "danualnomina", "cafeteria", "labor",
                                            "TimbradoCatalogos", "TimbradoSistema"}));
}

TEST(ServerModules, anUnknownClassIdentifierHasNoModule)
{
    EXPECT_EQ(findServerModule(QUuid()), nullptr);
    // The dispatch interface of the global module is not a class identifier.
    EXPECT_EQ(findServerModule(QUuid(QStringLiteral("{FC480962-88D5-11D3-8BBE-0050DA04EAC5}"))), nullptr);
    EXPECT_EQ(findServerModule(QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000001}"))), nullptr);
}

} // namespace cardo
