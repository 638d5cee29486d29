/*
 * Checks the include lines of the sources under appserver against a layering rule. One function
 * turns a source path, an included name and the quoting style into a reason for refusal, or an
 * empty string. One test walks the tree and gathers each refusal, and the other feeds the function
 * fixed pairs with known verdicts. Both depend on the disk, because some verdicts come from
 * whether a Qt header or a sibling .cpp exists.
 */
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cardo {

// Why an include of a server source is not the server's: empty when it may include it. The server
// builds on foundation (without its widgets), the codec and the header-only tables of server_api,
// and Qt Core, Sql and Network; never on a client library or a widget. The sources of the core
// include no module's header.
QString dependenciaIndebida(const QString &fuente, const QString &incluido, bool comillas)
{
    const QString raiz = QStringLiteral(CARDO_SOURCE_DIR);
    if (!comillas) {
        // Standard headers and <gtest/gtest.h> pass here, since an angle-bracket name is examined
        // only when it starts with a capital Q.
        if (!incluido.startsWith(u'Q')) {
            return {};
        }
        // The Qt headers must be installed where the test runs: QSqlQuery passes because it is
        // found under QtSql, while QWidget is in none of the three folders and is refused.
        const QString qt = QLibraryInfo::path(QLibraryInfo::HeadersPath);
        for (const char *modulo : {"QtCore", "QtSql", "QtNetwork"}) {
            if (QFileInfo::exists(qt + u'/' + QLatin1String(modulo) + u'/' + incluido)) {
                return {};
            }
        }
        return QStringLiteral("no es de Qt Core, Sql ni Network");
    }
    if (incluido.startsWith(QLatin1String("appserver/"))) {
        // Tests under core are exempt, so appserver/core/tests/router_test.cpp may include
        // appserver/demo_company.h while appserver/core/router.cpp may not.
        const bool desdeCore = fuente.startsWith(QLatin1String("appserver/core/")) &&
                               !fuente.startsWith(QLatin1String("appserver/core/tests/"));
        if (desdeCore && !incluido.startsWith(QLatin1String("appserver/core/"))) {
            return QStringLiteral("el núcleo del servidor no incluye sus módulos");
        }
        return {};
    }
    if (incluido.startsWith(QLatin1String("foundation/"))) {
        return incluido.startsWith(QLatin1String("foundation/widgets/")) ? QStringLiteral("es un widget")
                                                                         : QString();
    }
    if (incluido.startsWith(QLatin1String("test_support/"))) {
        return fuente.contains(QLatin1String("/tests/")) ? QString() : QStringLiteral("es de las pruebas");
    }
    // This has to come before the general server_api branch, which would refuse a codec header
    // that has a .cpp beside it.
    if (incluido.startsWith(QLatin1String("server_api/codec/"))) {
        return {};
    }
    if (incluido.startsWith(QLatin1String("server_api/"))) {
        // A table of server_api without a source of its own belongs to no library.
        QString fuenteIncluido = incluido;
        fuenteIncluido.replace(QRegularExpression(QStringLiteral("\\.h$")), QStringLiteral(".cpp"));
        if (incluido.contains(QLatin1String("/widgets/")) ||
            QFileInfo::exists(raiz + u'/' + fuenteIncluido)) {
            return QStringLiteral("es de una biblioteca del cliente");
        }
        return {};
    }
    // Any other quoted path is refused, including a bare sibling name, so server includes must be
    // written from the source root.
    return QStringLiteral("es de una biblioteca del cliente");
}

// The server's sources include nothing of the client: no client library, no widget.
TEST(DependenciasServidor, includeNoClientLibraryAndNoWidget)
{
    const QString raiz = QStringLiteral(CARDO_SOURCE_DIR);
    // The first capture is the opening delimiter, which tells quoted from angle includes, and the
    // second is the path. The multiline option lets ^ match at each line instead of only at the
    // start of the file.
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"),
                                     QRegularExpression::MultilineOption);
    int fuentes = 0;
    QStringList indebidas;
    QDirIterator it(raiz + QStringLiteral("/appserver"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        // The extra 1 drops the slash after the root, leaving a path that starts with
        // "appserver/", as the prefix checks of the rule expect.
        const QString fuente = ruta.mid(raiz.size() + 1);
        QFile file(ruta);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fuente.toStdString();
        ++fuentes;
        auto match = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (match.hasNext()) {
            const auto m = match.next();
            const QString porque = dependenciaIndebida(fuente, m.captured(2), m.captured(1) == u'"');
            if (!porque.isEmpty()) {
                indebidas.append(fuente + QStringLiteral(": ") + m.captured(2) + QStringLiteral(" ") +
                                 porque);
            }
        }
    }
    // Without this, a wrong source root would find no files and the empty list below would pass.
    EXPECT_GT(fuentes, 0);
    EXPECT_EQ(indebidas, QStringList());
}

// The rule tells the server's own includes from the client's.
TEST(DependenciasServidor, tellsTheClientsIncludesFromTheServers)
{
    // The source paths are only compared as text, so they need not exist, but the
    // server_api/tablas rows rely on which .cpp files are on disk.
    const struct
    {
        const char *fuente;
        const char *incluido;
        bool comillas;
        bool indebida;
    } casos[] = {
        {"appserver/catalogos/catalogos_module.cpp", "appserver/core/sql_exec.h", true, false},
        {"appserver/core/router.cpp", "appserver/login/login_module.h", true, true},
        {"appserver/core/tests/router_test.cpp", "appserver/demo_company.h", true, false},
        {"appserver/tablas/tablas_module.cpp", "server_api/tablas/tablas_operations.h", true, false},
        {"appserver/tablas/tablas_module.cpp", "server_api/tablas/api_cliente_tablas.h", true, true},
        {"appserver/tablas/tablas_module.cpp", "server_api/core/rest_http_client.h", true, true},
        {"appserver/tablas/tablas_module.cpp", "session/sesion.h", true, true},
        {"appserver/tablas/tablas_module.cpp", "foundation/widgets/message_dialog.h", true, true},
        {"appserver/tablas/tablas_module.cpp", "test_support/temp_dir.h", true, true},
        {"appserver/tablas/tests/tablas_module_test.cpp", "test_support/temp_dir.h", true, false},
        {"appserver/main.cpp", "QCoreApplication", false, false},
        {"appserver/main.cpp", "QSqlQuery", false, false},
        {"appserver/main.cpp", "QWidget", false, true},
        {"appserver/main.cpp", "QPainter", false, true},
        {"appserver/main.cpp", "vector", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.incluido);
        EXPECT_EQ(
            !dependenciaIndebida(QLatin1String(c.fuente), QLatin1String(c.incluido), c.comillas).isEmpty(),
            c.indebida);
    }
}

} // namespace cardo
