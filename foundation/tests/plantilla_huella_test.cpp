#include "foundation/plantilla_huella.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

TEST(PlantillaHuella, travelsAsBase64WithoutPaddingAndRefusesAnyOtherText)
{
    EXPECT_EQ(codificaPlantillaHuella(QByteArrayLiteral("ab")), QStringLiteral("YWI"));
    const struct
    {
        const char *texto;
        const char *bytes; // nullptr: refused
    } casos[] = {
        {"YWI", "ab"},     {"YWI=", "ab"},    {" YWJj ", "abc"}, {"", nullptr},
        {"YW I", nullptr}, {"YWI*", nullptr}, {"YWÍ", nullptr},  {"Y", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const std::optional<QByteArray> bytes = decodificaPlantillaHuella(QString::fromUtf8(c.texto));
        ASSERT_EQ(bytes.has_value(), c.bytes != nullptr);
        if (bytes) {
            EXPECT_EQ(*bytes, QByteArray(c.bytes));
        }
    }
}

// The templates the reader takes go through a private file each, which is gone once loaded; the
// others are left alone, and a template that is not Base64 stops the load with nothing written.
TEST(PlantillaHuella, eachTemplateTakenGoesThroughAPrivateFileThatIsGoneOnceLoaded)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ClientDataSet plantillas;
    plantillas.addFieldDef({QStringLiteral("HU_ID"), FieldType::Integer});
    plantillas.addFieldDef({QStringLiteral("ID_NUMERO"), FieldType::Integer});
    plantillas.addFieldDef({QStringLiteral("HU_INDICE"), FieldType::Integer});
    plantillas.addFieldDef({QStringLiteral("HU_HUELLA"), FieldType::Memo});
    plantillas.createDataSet();
    const auto agrega = [&plantillas](int id, int numero, int indice, const QString &texto) {
        plantillas.append();
        plantillas.field(QStringLiteral("HU_ID")).setAsInteger(id);
        plantillas.field(QStringLiteral("ID_NUMERO")).setAsInteger(numero);
        plantillas.field(QStringLiteral("HU_INDICE")).setAsInteger(indice);
        plantillas.field(QStringLiteral("HU_HUELLA")).setAsString(texto);
        plantillas.post();
    };
    agrega(7, 31, 1, codificaPlantillaHuella(QByteArrayLiteral("indice")));
    agrega(8, 31, 2, codificaPlantillaHuella(QByteArrayLiteral("medio")));
    agrega(9, 32, 1, codificaPlantillaHuella(QByteArrayLiteral("otro")));

    QStringList cargadas;
    QList<int> reportadas;
    const auto restantes = [&carpeta] {
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    };
    const PasosCargaPlantillas pasos{
        .toma = [](int numero, int indice) { return !(numero == 31 && indice == 2); },
        .carga =
            [&](const QString &archivo) {
                QFile f(archivo);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                          QFileDevice::Permissions());
                cargadas << QFileInfo(archivo).fileName() + QLatin1Char('=') +
                                QString::fromLatin1(f.readAll());
            },
        .cargada = [&reportadas](int id) { reportadas << id; }};
    EXPECT_EQ(cargaPlantillasHuella(plantillas, carpeta.path(), pasos), 2);
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("31_1.tem=indice"), QStringLiteral("32_1.tem=otro")}));
    EXPECT_EQ(reportadas, (QList<int>{7, 9}));
    EXPECT_TRUE(restantes().isEmpty());

    // A library that fails still leaves no file.
    const PasosCargaPlantillas falla{.toma = [](int, int) { return true; },
                                     .carga = [](const QString &) { throw Error(QStringLiteral("lector")); },
                                     .cargada = [](int) {}};
    EXPECT_THROW(cargaPlantillasHuella(plantillas, carpeta.path(), falla), Error);
    EXPECT_TRUE(restantes().isEmpty());

    agrega(10, 33, 4, QStringLiteral("no es base 64!"));
    cargadas.clear();
    reportadas.clear();
    const PasosCargaPlantillas soloMalo{
        .toma = [](int numero, int) { return numero == 33; }, .carga = pasos.carga, .cargada = pasos.cargada};
    try {
        cargaPlantillasHuella(plantillas, carpeta.path(), soloMalo);
        ADD_FAILURE() << "loaded";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("La huella 33 del dedo 4 no es un texto Base64 válido; no se cargó"));
    }
    EXPECT_TRUE(cargadas.isEmpty());
    EXPECT_TRUE(reportadas.isEmpty());
    EXPECT_TRUE(restantes().isEmpty());
}

} // namespace cardo
