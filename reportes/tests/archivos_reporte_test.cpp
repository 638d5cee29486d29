/*
 * Checks how report file names are resolved against the templates folder and how the save dialogs
 * number their formats. The first test reuses one DatosImpresion and one message string through a
 * chain of calls, so each step depends on the tipo, archivo and exportacion set before it.
 * Problems come back as text in mensaje, while an index with no format raises an Error.
 */
#include "reportes/archivos_reporte.h"

#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace cardo {

TEST(ArchivosReporte, templatesAndExportNamesResolve)
{
    testing::TempDir carpeta;
    const QString plantillas = carpeta.path();
    // The folder gets one trailing separator, a second pass adds no other, and an empty folder
    // stays empty. The later expectations join dir and a file name directly because of this.
    const QString dir = getDirPlantillas(plantillas);
    EXPECT_TRUE(dir.endsWith(QDir::separator()));
    EXPECT_EQ(getDirPlantillas(dir), dir);
    EXPECT_EQ(getDirPlantillas(QString()), QString());

    QString mensaje;
    DatosImpresion datos;
    datos.tipo = TipoFormato::tfImpresora;
    datos.archivo = QStringLiteral("NOMINA");
    // A name without extension gets .QR2. Nothing here creates NOMINA.QR2, so the message asks
    // whether to go on without a template.
    EXPECT_EQ(verificaPlantilla(datos, plantillas, true, mensaje), dir + QStringLiteral("NOMINA.QR2"));
    EXPECT_TRUE(
        mensaje.contains(QStringLiteral("no Existe, ¿Desea que el Listado se Genere sin Plantilla?")));
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("La Plantilla \"") + dir));
    verificaPlantilla(datos, plantillas, false, mensaje);
    EXPECT_TRUE(mensaje.isEmpty()) << "no file check without access to the files";
    datos.tipo = TipoFormato::tfCSV;
    verificaPlantilla(datos, plantillas, true, mensaje);
    EXPECT_TRUE(mensaje.isEmpty()) << "a delimited text uses no template";
    // A name of blanks counts as no name and falls back to DEFAULT.QR2. That file is not created
    // here either, yet no question is raised for it.
    datos.archivo = QStringLiteral("  ");
    datos.tipo = TipoFormato::tfImpresora;
    EXPECT_EQ(verificaPlantilla(datos, plantillas, true, mensaje), dir + QStringLiteral("DEFAULT.QR2"));
    EXPECT_TRUE(mensaje.isEmpty());

    // The format decides what happens to the extension: tfPDF turns salida.txt into salida.PDF,
    // while tfRTF keeps the name as given. With no name at all, tfHTML yields Reporte.HTML.
    datos.exportacion = QStringLiteral("salida.txt");
    datos.tipo = TipoFormato::tfPDF;
    EXPECT_EQ(verificaArchivoExportacion(datos, QStringLiteral("TXT"), plantillas, mensaje),
              dir + QStringLiteral("salida.PDF"));
    EXPECT_TRUE(mensaje.isEmpty());
    datos.tipo = TipoFormato::tfRTF;
    EXPECT_EQ(verificaArchivoExportacion(datos, QStringLiteral("TXT"), plantillas, mensaje),
              dir + QStringLiteral("salida.txt"));
    datos.exportacion = QString();
    datos.tipo = TipoFormato::tfHTML;
    EXPECT_EQ(verificaArchivoExportacion(datos, QStringLiteral("TXT"), plantillas, mensaje),
              dir + QStringLiteral("Reporte.HTML"));
    // A full path is not joined to the templates folder. Its missing directory is reported with
    // the trailing separator still on it.
    datos.exportacion = dir + QStringLiteral("no_hay") + QDir::separator() + QStringLiteral("lista.csv");
    datos.tipo = TipoFormato::tfCSV;
    verificaArchivoExportacion(datos, QStringLiteral("TXT"), plantillas, mensaje);
    EXPECT_EQ(mensaje, QStringLiteral("El Directorio : ") + dir + QStringLiteral("no_hay") +
                           QDir::separator() + QStringLiteral(" No Existe"));
    datos.tipo = TipoFormato::tfImpresora;
    EXPECT_EQ(verificaArchivoExportacion(datos, QStringLiteral("TXT"), plantillas, mensaje), QString());

    // Only a path inside the templates folder is shortened; a path elsewhere must stay whole to be
    // found again.
    EXPECT_EQ(nombreRelativoPlantillas(dir + QStringLiteral("FORMA.QR2"), plantillas),
              QStringLiteral("FORMA.QR2"));
    EXPECT_EQ(nombreRelativoPlantillas(QStringLiteral("/otra/FORMA.QR2"), plantillas),
              QStringLiteral("/otra/FORMA.QR2"));
}

TEST(ArchivosReporte, formatsOfTheSaveDialogs)
{
    EXPECT_EQ(formatoFormaToTipo(0), TipoFormato::tfImpresora);
    EXPECT_EQ(formatoFormaToTipo(7), TipoFormato::tfPDF);
    EXPECT_EQ(formatoFormaToTipo(18), TipoFormato::tfSLK);
    EXPECT_THROW(formatoFormaToTipo(19), Error) << "never the printer";
    EXPECT_THROW(formatoFormaToTipo(-1), Error);
    EXPECT_EQ(indiceFiltroFormato(TipoFormato::tfXLSQR), 19);
    EXPECT_EQ(indiceFiltroFormato(TipoFormato::tfHTML), 1);
    EXPECT_EQ(indiceFiltroFormato(TipoFormato::tfPDF), 7);
    // Each filter is a description and a pattern, and the closing bar adds one empty piece, hence
    // 2n + 1. Descriptions sit at even positions and patterns at odd ones, so position 21 is the
    // pattern of the 11th filter.
    const QStringList forma = filtroFormatosForma().split(QLatin1Char('|'));
    EXPECT_EQ(forma.size(), 18 * 2 + 1);
    EXPECT_EQ(forma.at(21), QStringLiteral(" *.JPG")) << "with its leading blank";
    const QStringList listado = filtroFormatosListado().split(QLatin1Char('|'));
    EXPECT_EQ(listado.size(), 19 * 2 + 1);
    EXPECT_EQ(listado.at(2 * 18), QStringLiteral("XLS  (Excel - Hoja de Cálculo)")) << "the 19th filter";
    EXPECT_EQ(listado.at(2 * 5), QStringLiteral("Mail Merge - Microsoft Word"));
}

} // namespace cardo
