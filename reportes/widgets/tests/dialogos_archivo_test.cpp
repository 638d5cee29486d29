/*
 * Checks the file choosers without opening a window: the fixture installs a hook that stores each
 * request and returns a prepared answer. A test sets respuesta, calls a chooser, then compares the
 * name it gives back and the last entry of pedidos. The conversion of filter texts for the dialog
 * is checked directly.
 */
#include "reportes/widgets/dialogos_archivo.h"

#include "reportes/archivos_reporte.h"
#include "test_support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace cardo {

// The dialogs answered by the test seam: what each one asks and how it keeps the answer.
class DialogosArchivoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // respuesta is read at the moment of each call, so a test can change it between two
        // choosers.
        setDialogoArchivoPrueba([this](const PedidoArchivo &p) {
            pedidos.push_back(p);
            return respuesta;
        });
    }
    // The hook captures this, so it must be removed before the fixture is destroyed.
    void TearDown() override { setDialogoArchivoPrueba({}); }

    testing::TempDir carpeta;
    std::vector<PedidoArchivo> pedidos;
    // In order: whether the user accepted, the chosen path and the index of the chosen filter.
    RespuestaArchivo respuesta;
};

TEST_F(DialogosArchivoTest, templatesInTheirFolderAreKeptByName)
{
    const QString dir = getDirPlantillas(carpeta.path());
    // dir already ends in a separator, so the name is appended directly. A file in that folder
    // comes back as the bare name NOMINA.QR2.
    respuesta = {true, dir + QStringLiteral("NOMINA.QR2"), 1};
    EXPECT_EQ(escogePlantilla(QStringLiteral("VIEJA.QR2"), carpeta.path()), QStringLiteral("NOMINA.QR2"));
    EXPECT_EQ(pedidos.back().carpeta, dir);
    EXPECT_EQ(pedidos.back().extension, QStringLiteral("QR2"));
    // Outside the templates folder the full path is kept. The current name is split for the
    // request: /otra as the folder to open and VIEJA.QR2 as the file.
    respuesta = {true, QStringLiteral("/otra/FORMA.QR2"), 1};
    EXPECT_EQ(escogePlantilla(QStringLiteral("/otra/VIEJA.QR2"), carpeta.path()),
              QStringLiteral("/otra/FORMA.QR2"));
    EXPECT_EQ(pedidos.back().carpeta, QStringLiteral("/otra"));
    EXPECT_EQ(pedidos.back().nombre, QStringLiteral("VIEJA.QR2"));
    // Cancelling gives back the name that was passed in.
    respuesta = {false, {}, 1};
    EXPECT_EQ(escogePlantilla(QStringLiteral("VIEJA.QR2"), carpeta.path()), QStringLiteral("VIEJA.QR2"));
}

TEST_F(DialogosArchivoTest, exportFormatsOpenTheirDialogs)
{
    respuesta = {true, QStringLiteral("/tmp/listado.xls"), 19};
    // Passed in as the current name and overwritten with the chosen path.
    QString nombre = QStringLiteral("listado.xls");
    EXPECT_TRUE(escogeArchivoFormato(nombre, TipoFormato::tfXLSQR, carpeta.path()));
    EXPECT_EQ(pedidos.back().indiceFiltro, 19) << "the 19th filter";
    EXPECT_TRUE(pedidos.back().guardar);
    EXPECT_EQ(nombre, QStringLiteral("/tmp/listado.xls"));
    // The folder to open, /tmp, is taken from this current path.
    QString texto = QStringLiteral("/tmp/datos.csv");
    respuesta = {true, QStringLiteral("/tmp/otros.csv"), 1};
    EXPECT_TRUE(escogeArchivoExportacion(texto, TipoFormato::tfCSV, carpeta.path()));
    EXPECT_FALSE(pedidos.back().guardar) << "a text format opens the text dialog";
    EXPECT_EQ(pedidos.back().carpeta, QStringLiteral("/tmp"));
    EXPECT_EQ(texto, QStringLiteral("/tmp/otros.csv"));
    // Even when cancelled, the filter index is handed back: indice goes from 2 to 3 while the name
    // stays.
    respuesta = {false, {}, 3};
    int indice = 2;
    EXPECT_EQ(dialogoGuardaArchivo(QStringLiteral("forma.pdf"), QStringLiteral("pdf"), filtroFormatosForma(),
                                   indice, carpeta.path()),
              QStringLiteral("forma.pdf"))
        << "the name as it started, in the templates folder";
    EXPECT_EQ(indice, 3);
}

// The Word template chooser offers only what the merge fills; every filter names its masks once.
TEST_F(DialogosArchivoTest, filtersOfferWhatTheWritersTakeAndNameTheirMasksOnce)
{
    respuesta = {true, QStringLiteral("/tmp/carta.docx"), 1};
    QString nombre;
    EXPECT_TRUE(escogeDocumentoWord(nombre));
    EXPECT_EQ(nombre, QStringLiteral("/tmp/carta.docx"));
    EXPECT_EQ(pedidos.back().extension, QStringLiteral("docx"));
    // Each label and mask pair of the filter text becomes one entry for the dialog.
    EXPECT_EQ(filtrosDeDialogo(pedidos.back().filtro),
              (QStringList{QStringLiteral("Documentos - Microsoft Word (*.docx)"), QStringLiteral("Todos (*.*)")}));
    // A mask already in the label is not added again, a missing one is appended in parentheses,
    // and masks separated by semicolons end up separated by spaces.
    const struct
    {
        const char *filtro;
        const char *dialogo;
    } casos[] = {
        {"Plantillas (*.QR2)|*.QR2", "Plantillas (*.QR2)"},
        {"Archivos SUA|*.sua", "Archivos SUA (*.sua)"},
        {"Libros|*.xlsx;*.xlsm", "Libros (*.xlsx *.xlsm)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.filtro);
        EXPECT_EQ(filtrosDeDialogo(QString::fromLatin1(c.filtro)), QStringList{QString::fromLatin1(c.dialogo)});
    }
}

} // namespace cardo
