#include "sistema/lector_huellas.h"

#include "foundation/error.h"
#include "sistema/tests/simulador_lector_control.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

TEST(LectorHuellas, everyResultHasItsTextAndAnUnknownOneItsNumber)
{
    const struct
    {
        int codigo;
        const char *texto;
    } casos[] = {
        {0, "Exito!"},
        {-1, "Error de imagen de huella!"},
        {-2, "Huella inválida!"},
        {-3, "Error de número biométrico!"},
        {-4, "Error de archivo de dispositivo!"},
        {-6, "Error de almacenamiento de dispositivo!"},
        {-7, "Error de sensor de dispositivo!"},
        {-8, "Orden de enrolamiento incorrecto!"},
        {-9, "No puede analizar las tres capturas, intente de nuevo!"},
        {-11, "La imagen no es un dedo!"},
        {-100, "No hay dispositivo biométrico!"},
        {-101, "No puede abrir archivo de dispositivo local!"},
        {-102, "Ya ha enrolado esa huella!"},
        {-103, "Error de identificación de huella!"},
        {-104, "Error de verificación de huella!"},
        {-105, "No puede abrir la imagen de huella!"},
        {-106, "No puede crear imagen de huella!"},
        {-107, "No puede abrir huella!"},
        {-108, "No puede crear huella!"},
        {-5, "Error desconocido! (Numero =-5)"},
        {-10, "Error desconocido! (Numero =-10)"},
        {3, "Error desconocido! (Numero =3)"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(textoResultadoLector(c.codigo), QString::fromUtf8(c.texto)) << c.codigo;
    }
}

// Only an absolute path to a library that no one else may change, and that has all fourteen
// functions, is loaded; anything else says why and gives no reader.
TEST(LectorHuellas, aLibraryIsLoadedOnlyFromAnAbsolutePathWithEveryFunction)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ajena = carpeta.filePath(QStringLiteral("ajena.so"));
    ASSERT_TRUE(QFile::copy(SimuladorLectorControl::ruta(), ajena));
    ASSERT_TRUE(QFile::setPermissions(ajena, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::WriteGroup | QFileDevice::ExeGroup));
    const QString texto = carpeta.filePath(QStringLiteral("texto.so"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una biblioteca");
    }
    const QString relativa = QDir::current().relativeFilePath(SimuladorLectorControl::ruta());
    const struct
    {
        QString ruta;
        QString motivo; // empty: loaded
    } casos[] = {
        {SimuladorLectorControl::ruta(), {}},
        {QString(), QStringLiteral("No se indicó la biblioteca del lector de huellas.")},
        {relativa, QStringLiteral("La biblioteca del lector «%1» no es una ruta absoluta.").arg(relativa)},
        {carpeta.filePath(QStringLiteral("no_hay.so")),
         QStringLiteral("No existe la biblioteca del lector «%1».")
             .arg(carpeta.filePath(QStringLiteral("no_hay.so")))},
        {ajena,
         QStringLiteral("La biblioteca del lector «%1» puede ser modificada por otros usuarios; no se carga.")
             .arg(ajena)},
        {QStringLiteral(CARDO_LECTOR_INCOMPLETO),
         QStringLiteral("A la biblioteca del lector «%1» le falta la función lh_enrola_plantilla.")
             .arg(QStringLiteral(CARDO_LECTOR_INCOMPLETO))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        QString motivo;
        const std::unique_ptr<BibliotecaLector> lector = BibliotecaLector::carga(c.ruta, &motivo);
        EXPECT_EQ(lector != nullptr, c.motivo.isEmpty());
        EXPECT_EQ(motivo, c.motivo);
    }
    QString motivo;
    EXPECT_EQ(BibliotecaLector::carga(texto, &motivo), nullptr);
    EXPECT_TRUE(
        motivo.startsWith(QStringLiteral("No se pudo cargar la biblioteca del lector «%1»: ").arg(texto)))
        << motivo.toStdString();
}

// Through the layer: three captures give a template in the reader's file, which comes out as a
// template file and goes back in under another person; a template file is loaded only when the
// library both read and added it.
TEST(LectorHuellas, templatesGoOutToFilesAndComeBackOnlyWhenBothCallsSucceed)
{
    SimuladorLectorControl sim;
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString base = carpeta.filePath(QStringLiteral("temp.tem"));
    QString motivo;
    const std::unique_ptr<BibliotecaLector> lector =
        BibliotecaLector::carga(SimuladorLectorControl::ruta(), &motivo);
    ASSERT_NE(lector, nullptr) << motivo.toStdString();
    EXPECT_EQ(lector->abre(base), -101) << "no file yet";
    QFile(base).open(QIODevice::WriteOnly);
    ASSERT_EQ(lector->abre(base), 0);
    EXPECT_EQ(lector->cuentaPlantillas(), 0);
    EXPECT_LT(lector->revisaDedo(7, 1), 0);

    sim.guion("30 31 -1 50 -1 20 -1");
    ASSERT_EQ(lector->iniciaEnrolamiento(), 0);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(lector->captura(), 0);
        ASSERT_GE(lector->midaDedo(), 0);
        ASSERT_EQ(lector->tomaImagen(), 0);
        ASSERT_EQ(lector->enrolaCaptura(i), 0) << i;
        if (i == 1) {
            ASSERT_EQ(lector->captura(), 0);
        }
        ASSERT_EQ(lector->captura(), 0);
        EXPECT_LT(lector->midaDedo(), 0);
    }
    ASSERT_EQ(lector->terminaEnrolamiento(7, 1), 0);
    EXPECT_EQ(lector->revisaDedo(7, 1), 0);
    ASSERT_EQ(lector->plantillaDeArchivoLocal(7, 1), 0);
    const QString archivo = carpeta.filePath(QStringLiteral("9_4.tem"));
    ASSERT_EQ(lector->guardaPlantilla(archivo), 0);
    QFile escrito(archivo);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), QByteArrayLiteral("plantilla 7/1 de 30,50,20"));

    lector->cargaPlantilla(archivo);
    EXPECT_EQ(lector->revisaDedo(9, 4), 0);
    EXPECT_EQ(lector->cuentaPlantillas(), 2);

    const struct
    {
        const char *funcion;
        int codigo;
        const char *texto;
    } fallas[] = {
        {"lee", -107, "No puede abrir huella!"},
        {"enrola_plantilla", -6, "Error de almacenamiento de dispositivo!"},
    };
    for (const auto &f : fallas) {
        SCOPED_TRACE(f.funcion);
        sim.falla(f.funcion, f.codigo);
        const QString otro = carpeta.filePath(QStringLiteral("10_2.tem"));
        QFile::copy(archivo, otro);
        try {
            lector->cargaPlantilla(otro);
            ADD_FAILURE() << "loaded";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(f.texto));
        }
        EXPECT_LT(lector->revisaDedo(10, 2), 0);
        sim.falla(f.funcion, 0);
        QFile::remove(otro);
    }
    // The reader's file keeps what it was given.
    lector->cierra();
    ASSERT_EQ(lector->abre(base), 0);
    EXPECT_EQ(lector->cuentaPlantillas(), 2);
}

} // namespace cardo
