/*
 * Runs DescargaInstalador against an HTTP server on loopback and checks the files it leaves on
 * disk. A download first sends a HEAD, whose status, length and range support decide whether it is
 * refused, resumed, restarted or left unfinished. Partial data lives beside the destination under
 * the suffix .parts, and a finished download leaves only the destination file. The server's
 * answers are shaped through fields that its handler reads on each request, so a test can change
 * them between downloads.
 */
#include "session/descarga_instalador.h"

#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "server_api/core/tests/rest_test_server.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace cardo {

// A file server on loopback whose answers the test shapes: byte ranges on or off, a length
// announced or not, an error status.
struct DescServidorPrueba
{
    std::string contenido;
    bool rangos = true;
    bool sinLongitud = false;
    int status = 200;
    // The counters are atomic because httplib runs handlers on its own threads while the test
    // reads them.
    std::atomic<int> gets{0};
    std::atomic<int> getsConRango{0};

    // The handler captures this, so the struct must outlive the server. The tests declare it
    // before the RestTestServer, which is therefore destroyed first.
    void instala(httplib::Server &s)
    {
        s.Get("/instalador.bin", [this](const httplib::Request &req, httplib::Response &res) {
            // An error status returns before the counters, so refused requests are not counted in
            // gets.
            if (status != 200) {
                res.status = status;
                return;
            }
            res.set_header("Accept-Ranges", rangos ? "bytes" : "none");
            // httplib also sends HEAD requests to a Get handler. Without this check the HEAD of
            // each download would be counted as a GET.
            if (req.method == "GET") {
                ++gets;
                if (req.has_header("Range")) {
                    ++getsConRango;
                }
            }
            if (sinLongitud) {
                // A chunked answer carries no Content-Length, which is how the unknown size
                // reaches the client.
                res.set_chunked_content_provider("application/octet-stream",
                                                 [this](size_t, httplib::DataSink &sink) {
                                                     sink.write(contenido.data(), contenido.size());
                                                     sink.done();
                                                     return true;
                                                 });
                return;
            }
            if (!rangos && req.has_header("Range")) {
                // A server without ranges answers the whole file.
                res.set_header("Content-Length", std::to_string(contenido.size()));
            }
            // With ranges on, the handler still hands over the whole content; httplib cuts out the
            // requested part itself.
            res.set_content(contenido, "application/octet-stream");
        });
    }
};

class DescargaInstaladorTest : public ::testing::Test
{
protected:
    // The letters repeat every 26 bytes, so a piece written at a wrong offset shows unless the
    // shift is a multiple of 26. bytes(4) gives "abcd".
    static std::string bytes(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s.push_back(char('a' + i % 26));
        }
        return s;
    }
    static QByteArray lee(const QString &ruta)
    {
        QFile f(ruta);
        // The marker keeps a missing file apart from an empty one in a comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    static void escribe(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        // A failed ASSERT leaves only this helper, not the calling test. It also needs a function
        // returning void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }

    cardo::testing::TempDir dir;
};

TEST_F(DescargaInstaladorTest, tamanoLegibleUsesTheLargestUnitTheValueExceeds)
{
    // A unit is used only when the value is greater than it: 1024 stays in Bytes and 1025 becomes
    // KB. At most two decimals are shown, without trailing zeros: 1025 / 1024 is 1.001 and gives
    // "1", and five and a third MB gives "5.33".
    struct Caso
    {
        qint64 bytes;
        const char *texto;
    } casos[] = {
        {0, "0 Bytes"},
        {1024, "1024 Bytes"},
        {1025, "1 KB"},
        {1536, "1.5 KB"},
        {1048576, "1024 KB"},
        {5 * 1048576 + 1048576 / 3, "5.33 MB"},
        {qint64(1) << 40, "1024 GB"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(tamanoLegible(c.bytes), QString::fromLatin1(c.texto)) << c.bytes;
    }
}

TEST_F(DescargaInstaladorTest, downloadsWholeFileAndReportsProgress)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(300000);
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    qint64 ultimo = 0;
    qint64 anunciado = 0;
    // The callback receives the total first and the bytes read so far second. Only the last call
    // is kept, and it must report the complete file.
    DescargaInstalador descarga([&](qint64 total, qint64 leidos) {
        ultimo = leidos;
        anunciado = total;
    });
    const QString destino = dir.path() + QStringLiteral("/inst.zip");
    ASSERT_TRUE(descarga.download(http.origin() + QStringLiteral("/instalador.bin"), destino));
    EXPECT_EQ(lee(destino), QByteArray::fromStdString(servidor.contenido));
    // The working file must not stay behind after a finished download.
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral(".parts")));
    EXPECT_EQ(descarga.posicionInicial(), 0);
    EXPECT_EQ(descarga.longitudAnunciada(), 300000);
    EXPECT_EQ(ultimo, 300000);
    EXPECT_EQ(anunciado, 300000);
    EXPECT_EQ(servidor.getsConRango.load(), 0);
}

TEST_F(DescargaInstaladorTest, resumesAPartialFileWithARange)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(5000);
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    const QString destino = dir.path() + QStringLiteral("/inst.zip");
    // The first 1200 of 5000 bytes are already on disk, so the request has to start at offset
    // 1200.
    escribe(destino + QStringLiteral(".parts"),
            QByteArray::fromStdString(servidor.contenido.substr(0, 1200)));
    DescargaInstalador descarga;
    ASSERT_TRUE(descarga.download(http.origin() + QStringLiteral("/instalador.bin"), destino));
    EXPECT_EQ(descarga.posicionInicial(), 1200);
    // Exactly one GET carried a Range header: the rest came in a single request and not from a
    // fresh start.
    EXPECT_EQ(servidor.getsConRango.load(), 1);
    EXPECT_EQ(lee(destino), QByteArray::fromStdString(servidor.contenido));
}

TEST_F(DescargaInstaladorTest, withoutRangesRestartsAndOverwritesThePartialFile)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(4);
    servidor.rangos = false;
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    const QString destino = dir.path() + QStringLiteral("/inst.zip");
    // The old data is longer than the new file and made of digits. If it were overwritten without
    // being cut, the result would be "abcd456789".
    escribe(destino + QStringLiteral(".parts"), QByteArray("0123456789"));
    DescargaInstalador descarga;
    ASSERT_TRUE(descarga.download(http.origin() + QStringLiteral("/instalador.bin"), destino));
    EXPECT_EQ(descarga.posicionInicial(), 0);
    EXPECT_EQ(lee(destino), QByteArray("abcd"));
}

TEST_F(DescargaInstaladorTest, aPartialFileLongerThanTheFileStartsAgain)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(4);
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    const QString destino = dir.path() + QStringLiteral("/inst.zip");
    // Ranges are offered here, but offset 10 lies past the end of a 4-byte file, so nothing can be
    // resumed and the old bytes have to go.
    escribe(destino + QStringLiteral(".parts"), QByteArray("0123456789"));
    DescargaInstalador descarga;
    ASSERT_TRUE(descarga.download(http.origin() + QStringLiteral("/instalador.bin"), destino));
    EXPECT_EQ(lee(destino), QByteArray("abcd"));
}

TEST_F(DescargaInstaladorTest, aCompletePartialFileIsFinishedWithoutAGet)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(2048);
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    const QString destino = dir.path() + QStringLiteral("/inst.zip");
    escribe(destino + QStringLiteral(".parts"), QByteArray::fromStdString(servidor.contenido));
    DescargaInstalador descarga;
    ASSERT_TRUE(descarga.download(http.origin() + QStringLiteral("/instalador.bin"), destino));
    // The HEAD announces 2048 bytes and the partial file has them all, so it only needs its final
    // name.
    EXPECT_EQ(servidor.gets.load(), 0);
    EXPECT_EQ(lee(destino), QByteArray::fromStdString(servidor.contenido));
}

TEST_F(DescargaInstaladorTest, refusalsAndUnfinishedDownloads)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(100);
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    const QString origen = http.origin() + QStringLiteral("/instalador.bin");
    DescargaInstalador descarga;

    const QString existe = dir.path() + QStringLiteral("/ya.zip");
    // Each step below uses a destination name of its own, so a file left by one cannot decide the
    // result of the next.
    escribe(existe, "x");
    try {
        descarga.download(origen, existe);
        ADD_FAILURE() << "an existing file must be refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("the file %1 alredy exists").arg(existe));
    }

    servidor.status = 404;
    try {
        descarga.download(origen, dir.path() + QStringLiteral("/b.zip"));
        ADD_FAILURE() << "a 404 must be refused";
    } catch (const Error &e) {
        // The handler sets only the number; the reason phrase comes from httplib's own table.
        EXPECT_EQ(e.message(), QStringLiteral("Server error 404: Not Found"));
    }

    // A URL that is not HTTP is refused with an Error even though it names a local file.
    EXPECT_THROW(
        descarga.download(QStringLiteral("file:///etc/passwd"), dir.path() + QStringLiteral("/c.zip")),
        Error);

    // No announced length: nothing is fetched after the HEAD and the download is not finished.
    servidor.status = 200;
    servidor.sinLongitud = true;
    // An unknown length is reported by the return value, not by an exception.
    EXPECT_FALSE(descarga.download(origen, dir.path() + QStringLiteral("/d.zip")));
    EXPECT_EQ(servidor.gets.load(), 0);
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/d.zip")));
}

TEST_F(DescargaInstaladorTest, descargaArchivoPicksAFreeNameAndReportsFailures)
{
    DescServidorPrueba servidor;
    servidor.contenido = bytes(3000);
    RestTestServer http([&](httplib::Server &s) { servidor.instala(s); });
    // The closing slash matters: the expected paths below are the folder and the name simply
    // joined.
    const QString carpeta = dir.path() + QStringLiteral("/destino/");
    QDir().mkdir(carpeta);
    // The plain name and the one numbered 2 are both taken, so the first free name is the one with
    // (3).
    escribe(carpeta + QStringLiteral("setup.run"), "1");
    escribe(carpeta + QStringLiteral("(2) setup.run"), "2");
    DescargaInstalador descarga;
    const ResultadoDescarga bien = descargaArchivo(
        descarga, http.origin() + QStringLiteral("/instalador.bin"), carpeta, QStringLiteral("setup.run"));
    EXPECT_EQ(bien.ruta, carpeta + QStringLiteral("(3) setup.run"));
    EXPECT_EQ(lee(bien.ruta), QByteArray::fromStdString(servidor.contenido));

    servidor.status = 500;
    const QString nueva = dir.path() + QStringLiteral("/nueva/");
    // Here the failure comes back in the result instead of as an exception: ruta is empty and
    // error names the requested file, without the server's status.
    const ResultadoDescarga mal = descargaArchivo(descarga, http.origin() + QStringLiteral("/instalador.bin"),
                                                  nueva, QStringLiteral("setup.run"));
    EXPECT_TRUE(mal.ruta.isEmpty());
    EXPECT_EQ(mal.error, QStringLiteral("Error al descargar archivo: setup.run"));
    EXPECT_TRUE(QDir(nueva).exists()) << "the folder is created before the download";
}

} // namespace cardo
