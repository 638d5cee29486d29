#include "recursos/tests/recursos_test_support.h"

#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/documentos_blob.h"
#include "recursos/importacion_imagenes.h"
#include "recursos/registros_personales.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace cardo {

// The personal records of the demo company's employee 1 (three relatives, one previous course and
// position, a contract document) against the stand-in; today is 01/07/2027.
class RegistrosPersonalesTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        estado().hoy = [] { return DateTime::encodeDate(2027, 7, 1); };
        auto &c = dm->contexto();
        c.tieneDerecho = [this](int indice, int bit) { return derechos || !(indice == 11 && bit != 1); };
        c.empleadoDescripcion = [this] { return QStringLiteral("%1: Empleado de prueba").arg(empleado); };
    }

    EstadoRegistrosPersonales &estado() { return dm->estado<EstadoRegistrosPersonales>(); }
    RegistrosPersonales registros() { return RegistrosPersonales(*dm); }

    static QByteArray png(int ancho, int alto)
    {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagen.save(&buffer, "PNG");
        return bytes;
    }

    static void escribe(const QString &archivo, const QByteArray &bytes)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    bool derechos = true;
};

TEST_F(RegistrosPersonalesTest, theAgeOfARelativeCountsWholeYearsOfDays)
{
    const DateTime hoy = DateTime::encodeDate(2027, 7, 1);
    const struct
    {
        double diasAntes;
        int edad;
    } casos[] = {{729, 1}, {730, 1}, {731, 2}, {0, 0}, {365, 0}, {366, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.diasAntes);
        EXPECT_EQ(RegistrosPersonales::edadPariente(DateTime(hoy.days() - c.diasAntes), hoy), c.edad);
    }
    EXPECT_EQ(RegistrosPersonales::edadPariente(DateTime(), hoy), -1);
    // The second birthday tomorrow: still 1.
    EXPECT_EQ(RegistrosPersonales::edadPariente(DateTime::encodeDate(2025, 7, 2), hoy), 1);
}

// The checks of a relative, in their order, with the field that gets the focus; a relative that
// passes is saved at once, with its full name, and the medical-insurance history is read again.
TEST_F(RegistrosPersonalesTest, relativesAreCheckedAndSavedOnPost)
{
    VelaClientDataSet &p = dm->cdsEmpParientes();
    p.conectar();
    ASSERT_EQ(p.recordCount(), 3);
    EXPECT_EQ(recursosRenglones(p, {QStringLiteral("PA_RELACIO"), QStringLiteral("PA_FEC_NAC")}).first(),
              QStringLiteral("Madre|76"));
    const struct
    {
        const char *nombres, *paterno, *materno, *benefic;
        double porcentaje;
        const char *mensaje;
    } casos[] = {
        {"", "", "Ruiz", "N", 0, "Capturar Datos Completos del Pariente"},
        {"Ana", "", "Ruiz", "N", 0, "Capturar Datos Completos del Pariente"},
        {"", "García", "", "N", 0, "Capturar Nombres del Pariente"},
        {"Ana", "", "", "N", 0, "Capturar Apellido Paterno del Pariente"},
        {"Ana", "García", "", "S", 0, "Se debe capturar porcentaje de beneficio correspondiente al pariente"},
    };
    p.append();
    EXPECT_EQ(p.field(QStringLiteral("PA_SEXO")).asString(), QStringLiteral("M"));
    EXPECT_EQ(p.field(QStringLiteral("PA_BENEFIC")).asString(), QStringLiteral("N"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        p.field(QStringLiteral("PA_NOMBRES")).setAsString(QString::fromUtf8(c.nombres));
        p.field(QStringLiteral("PA_APE_PAT")).setAsString(QString::fromUtf8(c.paterno));
        p.field(QStringLiteral("PA_APE_MAT")).setAsString(QString::fromUtf8(c.materno));
        p.field(QStringLiteral("PA_BENEFIC")).setAsString(QString::fromUtf8(c.benefic));
        p.field(QStringLiteral("PA_PORCENT")).setAsFloat(c.porcentaje);
        EXPECT_THROW(
            {
                try {
                    p.post();
                } catch (const DataSetError &e) {
                    EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
                    throw;
                }
            },
            DataSetError);
        EXPECT_EQ(p.state(), DataSetState::Insert);
    }
    dm->cdsHisSGM().resetDataChange();
    p.field(QStringLiteral("PA_RELACIO")).setAsInteger(5);
    p.field(QStringLiteral("PA_NOMBRES")).setAsString(QString::fromUtf8("Ana Sofía"));
    p.field(QStringLiteral("PA_APE_PAT")).setAsString(QString::fromUtf8("García"));
    p.field(QStringLiteral("PA_APE_MAT")).setAsString(QString::fromUtf8("Núñez"));
    p.field(QStringLiteral("PA_PORCENT")).setAsFloat(0); // not a beneficiary: 0 passes
    p.field(QStringLiteral("PA_BENEFIC")).setAsString(QStringLiteral("N"));
    p.post();
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PA_NOMBRE FROM PARIENTE WHERE CB_CODIGO = 1 AND PA_RELACIO = 5")),
        QString::fromUtf8("Ana Sofía García Núñez"));
    EXPECT_TRUE(dm->cdsHisSGM().hayQueRefrescar());
}

// A previous course or position gets the next folio after the highest, whatever the order shown.
TEST_F(RegistrosPersonalesTest, previousCoursesAndPositionsTakeTheNextFolio)
{
    sqlExec(demo(),
            QStringLiteral("INSERT INTO ANTESCUR (CB_CODIGO, AR_FOLIO, AR_CURSO) VALUES (1, 7, 'Excel')"));
    VelaClientDataSet &cursos = dm->cdsEmpAntesCur();
    cursos.conectar();
    cursos.setIndexFieldNames(QStringLiteral("AR_CURSO"));
    cursos.append();
    EXPECT_EQ(cursos.field(QStringLiteral("AR_FOLIO")).asInteger(), 8);
    cursos.field(QStringLiteral("AR_CURSO")).setAsString(QString::fromUtf8("Administración del tiempo"));
    cursos.post();
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM ANTESCUR WHERE CB_CODIGO = 1 AND AR_FOLIO = 8")),
        1);

    empleado = 101;
    VelaClientDataSet &puestos = dm->cdsEmpAntesPto();
    puestos.conectar();
    puestos.append();
    EXPECT_EQ(puestos.field(QStringLiteral("AP_FOLIO")).asInteger(), 1);
    EXPECT_EQ(puestos.field(QStringLiteral("AP_FEC_FIN")).asDateTime(), DateTime::encodeDate(2027, 7, 1));
    puestos.cancel();
}

// The photo: without the right an information box; with it the picture of the source is stored
// as the employee's "FOTO" and the identification photo is read again; a second image gets no type.
TEST_F(RegistrosPersonalesTest, thePhotoIsCapturedFromItsSourceWithTheRight)
{
    empleado = 101;
    QTemporaryDir carpeta;
    escribe(carpeta.filePath(QStringLiteral("foto.png")), png(600, 400));
    estado().fuenteFotografia =
        std::make_shared<FuenteFotografiaArchivo>(carpeta.filePath(QStringLiteral("foto.png")));
    VelaClientDataSet &fotos = dm->cdsEmpFoto();
    fotos.conectar();
    ASSERT_TRUE(fotos.isEmpty());
    derechos = false;
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        registros().obtenerFotografia();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Capturar Imagen"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Tiene Permiso Para Agregar Registros"));
    }
    derechos = true;
    dm->cdsIdentFoto().resetDataChange();
    registros().obtenerFotografia();
    EXPECT_EQ(fotos.changeCount(), 0);
    const QByteArray guardada =
        sqlScalar(demo(),
                  QStringLiteral("SELECT IM_BLOB FROM IMAGEN WHERE CB_CODIGO = 101 AND IM_TIPO = 'FOTO'"))
            .toByteArray();
    EXPECT_EQ(QImage::fromData(guardada).width(), 300);
    EXPECT_TRUE(dm->cdsIdentFoto().hayQueRefrescar());
    fotos.append();
    EXPECT_EQ(fotos.field(QStringLiteral("IM_TIPO")).asString(), QString());
    fotos.cancel();
}

// Documents open only through the document routine: an allowed type reaches the desktop, a
// program or a desktop entry is refused with nothing opened; a second document of one type is
// refused by the server with its message.
TEST_F(RegistrosPersonalesTest, documentsOpenOnlyAllowedTypesAndOneOfEachType)
{
    estado().abreDocumento = &abreDocumento;
    QStringList abiertos;
    instalaAbridorEscritorio([&abiertos](const QUrl &url) {
        abiertos.append(url.toLocalFile());
        return true;
    });
    const auto quita = qScopeGuard([] {
        instalaAbridorEscritorio({});
        borraTemporalesDocumentos();
    });
    VelaClientDataSet &docs = dm->cdsDocumento();
    docs.conectar();
    ASSERT_EQ(docs.recordCount(), 1);
    registros().abreDocumentoExpediente();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive));
    for (const char *extension : {"EXE", "DESKTOP", "SH"}) {
        SCOPED_TRACE(extension);
        sqlExec(demo(), QStringLiteral("UPDATE DOCUMENTO SET DO_EXT = ? WHERE CB_CODIGO = 1"),
                {QString::fromLatin1(extension)});
        docs.refrescar();
        DialogScript boxes;
        boxes.answer(mrOk);
        registros().abreDocumentoExpediente();
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(abiertos.size(), 1);
    }
    DialogScript boxes;
    boxes.answer(mrOk);
    docs.append();
    docs.field(QStringLiteral("DO_TIPO")).setAsString(QStringLiteral("CONTRATO"));
    docs.field(QStringLiteral("DO_NOMBRE")).setAsString(QStringLiteral("Otro contrato"));
    docs.field(QStringLiteral("DO_BLOB")).setAsBytes(QByteArray("%PDF-1.4"));
    docs.field(QStringLiteral("DO_EXT")).setAsString(QStringLiteral("PDF"));
    docs.enviar();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Agregar Documento"));
    EXPECT_TRUE(boxes.shown()[0].mensaje.startsWith(
        QString::fromUtf8("¡ Tipo de Documento ya Existe para ese Empleado !")));
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE CB_CODIGO = 1")), 1);
}

// The image list of a folder: good pictures of importable employees give rows (a name with leading
// zeros keeps its own file), while an unreadable file, names that are no employee, a file of
// another pattern and a link out of the folder give none; a pattern or a name that leaves the
// folder is refused. The files are read when they are sent, in batches, and a file gone by then
// drops its row.
TEST_F(RegistrosPersonalesTest, theImageListTakesOnlyGoodFilesOfImportableEmployees)
{
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir(QStringLiteral("fotos"));
    const QString carpeta = raiz.filePath(QStringLiteral("fotos"));
    const QByteArray bueno = png(8, 8);
    const QByteArray otro = png(9, 9);
    escribe(carpeta + QStringLiteral("/1.jpg"), bueno);
    escribe(carpeta + QStringLiteral("/0102.jpg"), otro);
    escribe(carpeta + QStringLiteral("/2.jpg"), QByteArray("esto no es una imagen"));
    for (const char *nombre : {"/abc.jpg", "/0.jpg", "/99999.jpg", "/8.png"}) {
        escribe(carpeta + QLatin1String(nombre), bueno);
    }
    escribe(raiz.filePath(QStringLiteral("3.jpg")), bueno);
    ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("3.jpg")), carpeta + QStringLiteral("/3.jpg")));

    VelaParams parametros;
    parametros.addString(QStringLiteral("Tipo"), QStringLiteral("FOTO"));
    parametros.addString(QStringLiteral("Directorio"), carpeta);
    parametros.addString(QStringLiteral("Observaciones"), QStringLiteral("Importadas"));
    ASSERT_TRUE(ImportacionImagenes::cargaGridImagenesImportar(*dm, parametros, QStringLiteral("*.jpg")));
    ClientDataSet &imagenes = dm->cdsImagenes();
    EXPECT_EQ(recursosRenglones(imagenes, {QStringLiteral("CB_CODIGO"), QStringLiteral("colArchivo"),
                                           QStringLiteral("IM_TIPO"), QStringLiteral("colExt")}),
              (QStringList{QStringLiteral("1|1.jpg|FOTO|.jpg"), QStringLiteral("102|0102.jpg|FOTO|.jpg")}));
    imagenes.first();
    EXPECT_TRUE(
        imagenes.field(QStringLiteral("colNombre")).asString().startsWith(QString::fromUtf8("García")));
    EXPECT_TRUE(imagenes.field(QStringLiteral("IM_BLOB")).isNull());

    {
        DialogScript boxes;
        boxes.answer(mrOk);
        EXPECT_FALSE(
            ImportacionImagenes::cargaGridImagenesImportar(*dm, parametros, QStringLiteral("../*.jpg")));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QString::fromUtf8("El patrón de archivos no es válido: ../*.jpg"));
    }
    ImportacionImagenes::llena(imagenes, {{1, QStringLiteral("Uno")}, {102, QStringLiteral("Dos")}}, carpeta,
                               QStringLiteral("*.jpg"), QStringLiteral("FOTO"), QString());
    for (const char *nombre : {"../3.jpg", "3.jpg", "/etc/passwd"}) {
        SCOPED_TRACE(nombre);
        EXPECT_THROW(ImportacionImagenes::leeImagen(carpeta, QString::fromLatin1(nombre)), Error);
    }

    // The packet the run sends: a file gone since the list was made drops its row; the other
    // goes with its bytes, which the list never holds.
    QFile::remove(carpeta + QStringLiteral("/1.jpg"));
    const ImportacionImagenes::PaqueteImagenes envio =
        ImportacionImagenes::paqueteConImagenes(imagenes, carpeta);
    EXPECT_EQ(envio.filas, 1);
    ClientDataSet enviada;
    enviada.setData(envio.paquete);
    EXPECT_EQ(recursosRenglones(enviada, {QStringLiteral("CB_CODIGO"), QStringLiteral("colArchivo"),
                                          QStringLiteral("IM_TIPO"), QStringLiteral("colExt")}),
              QStringList{QStringLiteral("102|0102.jpg|FOTO|.jpg")});
    enviada.first();
    EXPECT_EQ(enviada.field(QStringLiteral("IM_BLOB")).asBytes(), otro);
    EXPECT_EQ(imagenes.changeCount(), 0);
    EXPECT_EQ(imagenes.recordCount(), 1);
    EXPECT_TRUE(imagenes.field(QStringLiteral("IM_BLOB")).isNull());
}

// The mass shift change: the verification list from the server, and the start with the rows the
// user kept (or without a list).
TEST_F(RegistrosPersonalesTest, theMassShiftChangeStartsWithTheKeptRows)
{
    QList<int> recibidos;
    bool verificada = false;
    estado().arrancaCambioMasivo = [&](const VelaParams &, ClientDataSet &lista, bool verificacion) {
        recibidos.clear();
        verificada = verificacion;
        EXPECT_EQ(lista.changeCount(), 0);
        if (lista.isActive()) {
            for (lista.first(); !lista.eof(); lista.next()) {
                recibidos.append(lista.field(QStringLiteral("CB_CODIGO")).asInteger());
            }
        }
        return true;
    };
    VelaParams parametros;
    parametros.addString(QStringLiteral("RangoLista"), QStringLiteral("@TABLA.CB_CODIGO IN (1, 2, 3)"));
    parametros.addString(QStringLiteral("TurnoNuevo"), QStringLiteral("VES"));
    registros().cambioMasivoTurnoGetLista(parametros);
    ClientDataSet &lista = dm->cdsDataSet();
    ASSERT_EQ(lista.recordCount(), 3);
    ASSERT_TRUE(lista.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    lista.deleteRecord();
    EXPECT_TRUE(registros().cambioMasivoTurno(parametros, true));
    EXPECT_TRUE(verificada);
    std::sort(recibidos.begin(), recibidos.end());
    EXPECT_EQ(recibidos, (QList<int>{1, 3}));
    EXPECT_TRUE(registros().cambioMasivoTurno(parametros, false));
    EXPECT_FALSE(verificada);
    EXPECT_TRUE(recibidos.isEmpty());
}

} // namespace cardo
