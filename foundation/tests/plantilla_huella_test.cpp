/*
 * Checks how fingerprint templates become unpadded Base64 text, how that text is read back, and
 * how a data set of them is loaded through short-lived files. The first three tests compare the
 * encoder and decoder with fixed texts and with Qt's Base64, including input split into pieces and
 * text with line breaks. The last drives cargaPlantillasHuella with callbacks that choose a row,
 * load its file and report its id, and with an optional one for errors. Without that error
 * callback the first failure ends the load with an exception; with it, the remaining rows go on.
 */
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
    // Two bytes are 16 bits, which take three characters of six bits; the fourth would be the
    // padding "=".
    EXPECT_EQ(codificaPlantillaHuella(QByteArrayLiteral("ab")), QStringLiteral("YWI"));
    // Spaces around the text are dropped but one inside refuses it. A lone Y holds six bits, less
    // than a byte, and is refused, as is the empty text.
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

// Every length remainder, in one piece and cut at every place, against Qt's own Base64: without
// padding on the way out; padded, line-broken every 76 characters or with CRLF on the way in.
TEST(PlantillaHuella, roundTripsAgreeWithQtBase64ForEveryRemainderPaddedOrLineBroken)
{
    // Lengths 0 to 9 meet each remainder of division by three more than once.
    for (int largo = 0; largo <= 9; ++largo) {
        SCOPED_TRACE(largo);
        QByteArray bytes;
        for (int i = 0; i < largo; ++i) {
            // The values run down from 247 and wrap below zero, so bytes with the high bit set are
            // covered.
            bytes.append(char(0xF7 - 37 * i));
        }
        const QByteArray qt = bytes.toBase64(QByteArray::OmitTrailingEquals);
        const QString texto = codificaPlantillaHuella(bytes);
        EXPECT_EQ(texto, QString::fromLatin1(qt));
        EXPECT_FALSE(texto.contains(QLatin1Char('=')));
        // The encoder has to carry bytes that do not fill a group of three from one agrega to the
        // next, and termina must come last to write what is left. With four bytes, three make four
        // characters and the last one gives two more at termina. Cuts at 0 and at largo also feed
        // it an empty piece.
        for (int corte = 0; corte <= largo; ++corte) {
            CodificadorBase64 codificador;
            QByteArray piezas;
            codificador.agrega(QByteArrayView(bytes).first(corte), piezas);
            codificador.agrega(QByteArrayView(bytes).sliced(corte), piezas);
            codificador.termina(piezas);
            EXPECT_EQ(piezas, qt) << "cut at " << corte;
        }
        // Zero bytes encode to the empty text, which the decoder refuses, so there is no way back
        // to test.
        if (largo == 0) {
            continue;
        }
        QString roto = QString::fromLatin1(bytes.toBase64());
        // The step of 6 skips four characters and the CRLF just inserted, so breaks fall between
        // groups and alternate. Twelve characters become 4, CRLF, 4, LF, 4; a text of only four
        // gets no break.
        for (qsizetype i = 4; i < roto.size(); i += 6) {
            roto.insert(i, i % 4 == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        }
        for (const QString &entrada : {texto, QString::fromLatin1(bytes.toBase64()), roto}) {
            const std::optional<QByteArray> vuelta = decodificaPlantillaHuella(entrada);
            ASSERT_TRUE(vuelta.has_value()) << entrada.toStdString();
            EXPECT_EQ(*vuelta, bytes) << entrada.toStdString();
        }
    }
    // Lines of 76 characters, as a mail program breaks them, across more than one block of reading.
    QByteArray grande(200003, Qt::Uninitialized);
    // The pattern is fixed, so a failure can be repeated. 200003 leaves a remainder of two, so the
    // padded text ends in one "=".
    for (qsizetype i = 0; i < grande.size(); ++i) {
        grande[i] = char((i * 7919) >> 3);
    }
    const QString lineas = QString::fromLatin1(grande.toBase64());
    QString partido;
    for (qsizetype i = 0; i < lineas.size(); i += 76) {
        // The last line is shorter, 64 of the 266672 characters, and gets its CRLF too, so a break
        // after the padding must be accepted.
        partido += lineas.mid(i, 76) + QStringLiteral("\r\n");
    }
    EXPECT_EQ(decodificaPlantillaHuella(partido).value_or(QByteArray()), grande);

    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QFile archivo(carpeta.filePath(QStringLiteral("1_1.tem")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(grande);
    // Closing flushes the buffered bytes; the encoder opens the file by name and could otherwise
    // read a shorter one.
    archivo.close();
    EXPECT_EQ(codificaArchivoPlantilla(archivo.fileName()),
              QString::fromLatin1(grande.toBase64(QByteArray::OmitTrailingEquals)));
    EXPECT_THROW(codificaArchivoPlantilla(carpeta.filePath(QStringLiteral("no_hay.tem"))), Error);
}

// A character outside the alphabet refuses the whole text and says which one, wherever it is; an
// "=" ends the data.
TEST(PlantillaHuella, aForeignCharacterRefusesTheTextWithItsPlace)
{
    // Positions count characters from 1, not UTF-8 bytes: in YWñJj the ñ is at 3. CR and LF are
    // skipped inside the text, but a tab is refused. In "==" the data ends before it starts, which
    // has a message of its own.
    const struct
    {
        const char *texto;
        const char *error; // nullptr: decodes to "abc"
    } casos[] = {
        {"YWJj", nullptr},
        {"YWJj=ignorado*", nullptr},
        {"YW\r\nJj", nullptr},
        {"YWJj-", "el carácter «-» en la posición 5 no es de Base64"},
        {"Y\tWJj", "el carácter «\t» en la posición 2 no es de Base64"},
        {"YWñJj", "el carácter «ñ» en la posición 3 no es de Base64"},
        {"YW_Jj", "el carácter «_» en la posición 3 no es de Base64"},
        {"==", "no contiene ningún byte"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        QString error;
        const std::optional<QByteArray> bytes = decodificaPlantillaHuella(QString::fromUtf8(c.texto), &error);
        if (c.error == nullptr) {
            EXPECT_EQ(bytes.value_or(QByteArray()), QByteArrayLiteral("abc"));
        } else {
            EXPECT_FALSE(bytes.has_value());
            EXPECT_EQ(error, QString::fromUtf8(c.error));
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
    // Each call posts one row; the later steps add to the same data set, so rows 7, 8 and 9 stay
    // in it to the end.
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
    // Lists what is left in the work folder; it must be empty after each load, whether it
    // succeeded or threw.
    const auto restantes = [&carpeta] {
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    };
    // Refuses only finger 2 of number 31, so row 8 must be neither loaded nor reported.
    const PasosCargaPlantillas pasos{
        .toma = [](int numero, int indice) { return !(numero == 31 && indice == 2); },
        .carga =
            [&](const QString &archivo) {
                QFile f(archivo);
                // A failed ASSERT here leaves only this lambda, not the test, so the comparison of
                // cargadas below is what shows the missing entry.
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                          QFileDevice::Permissions());
                // Records file name and content together, which shows that the name is built from
                // ID_NUMERO and HU_INDICE and that the file holds the decoded bytes, not the
                // Base64 text.
                cargadas << QFileInfo(archivo).fileName() + QLatin1Char('=') +
                                QString::fromLatin1(f.readAll());
            },
        .cargada = [&reportadas](int id) { reportadas << id; }};
    EXPECT_EQ(cargaPlantillasHuella(plantillas, carpeta.path(), pasos), 2);
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("31_1.tem=indice"), QStringLiteral("32_1.tem=otro")}));
    // The ids reported are HU_ID values, not ID_NUMERO.
    EXPECT_EQ(reportadas, (QList<int>{7, 9}));
    EXPECT_TRUE(restantes().isEmpty());

    // A library that fails still leaves no file.
    const PasosCargaPlantillas falla{.toma = [](int, int) { return true; },
                                     .carga = [](const QString &) { throw Error(QStringLiteral("lector")); },
                                     .cargada = [](int) {}};
    EXPECT_THROW(cargaPlantillasHuella(plantillas, carpeta.path(), falla), Error);
    EXPECT_TRUE(restantes().isEmpty());

    agrega(10, 33, 4, QStringLiteral("no es base 64!"));
    // The reused callbacks append to these same lists, so entries of the first load must go before
    // checking that nothing was loaded.
    cargadas.clear();
    reportadas.clear();
    const PasosCargaPlantillas soloMalo{
        .toma = [](int numero, int) { return numero == 33; }, .carga = pasos.carga, .cargada = pasos.cargada};
    // Caught by hand because EXPECT_THROW would not let the message be compared; ADD_FAILURE
    // covers a load that does not throw.
    try {
        cargaPlantillasHuella(plantillas, carpeta.path(), soloMalo);
        ADD_FAILURE() << "loaded";
    } catch (const Error &error) {
        EXPECT_EQ(
            error.message(),
            QStringLiteral("La huella 33 del dedo 4 no es un texto Base64 válido (el carácter « » en la "
                           "posición 3 no es de Base64); no se cargó"));
    }
    EXPECT_TRUE(cargadas.isEmpty());
    EXPECT_TRUE(reportadas.isEmpty());
    EXPECT_TRUE(restantes().isEmpty());

    // With a place for the errors, the bad row and a row the library refused are told there with
    // their numbers and the others still load and are reported.
    cargadas.clear();
    QStringList errores;
    // All four rows are taken: 7 and 9 load, 8 fails inside carga and 10 fails to decode, so the
    // count returned is 2.
    const PasosCargaPlantillas sigue{
        .toma = [](int, int) { return true; },
        .carga =
            [&](const QString &archivo) {
                if (archivo.endsWith(QStringLiteral("31_2.tem"))) {
                    throw Error(QStringLiteral("No puede abrir huella!"));
                }
                pasos.carga(archivo);
            },
        .cargada = pasos.cargada,
        .error =
            [&errores](int numero, int indice, int id, const QString &mensaje) {
                // The message is filled in last, so a percent sign in it cannot be taken for a
                // marker by a later arg.
                errores << QStringLiteral("%1/%2/%3 %4").arg(numero).arg(indice).arg(id).arg(mensaje);
            }};
    EXPECT_EQ(cargaPlantillasHuella(plantillas, carpeta.path(), sigue), 2);
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("31_1.tem=indice"), QStringLiteral("32_1.tem=otro")}));
    EXPECT_EQ(reportadas, (QList<int>{7, 9}));
    // Fatal on purpose: the at() calls below need both entries to exist.
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores.at(0), QStringLiteral("31/2/8 No puede abrir huella!"));
    EXPECT_TRUE(
        errores.at(1).startsWith(QStringLiteral("33/4/10 La huella 33 del dedo 4 no es un texto Base64")))
        << errores.at(1).toStdString();
    EXPECT_TRUE(restantes().isEmpty());
}

} // namespace cardo
