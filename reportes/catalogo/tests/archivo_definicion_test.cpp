/*
 * Checks the text form of a report definition: a header set and an items set are written to bytes,
 * and the bytes are split into lines and read back section by section into fresh sets. The two
 * builders give the sets their fields, and the lines come out in that field order. Reading has an
 * order of its own: the bytes are first checked and split, the closing total is taken off, the
 * start of the header is found, and one running line index then passes from the header's read to
 * the item's. The last test covers contents that must be refused and what counts as a plain file
 * name.
 */
#include "reportes/catalogo/archivo_definicion.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// Moving a field here moves its line under [REPORTE] in the byte test, whose expected text lists
// the fields in this order.
void adCreaHeader(ClientDataSet &ds)
{
    ds.addFieldDef({QStringLiteral("RE_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("RE_NOMBRE"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("RE_TITULO"), FieldType::String, 100});
    ds.addFieldDef({QStringLiteral("RE_FECHA"), FieldType::DateTime});
    ds.addFieldDef({QStringLiteral("RE_COPIAS"), FieldType::Integer});
    ds.createDataSet();
}

// CR_TIPO is a SmallInt while the header's numbers are Integer, so the tests carry both kinds
// through the file.
void adCreaItems(ClientDataSet &ds)
{
    ds.addFieldDef({QStringLiteral("RE_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("CR_TIPO"), FieldType::SmallInt});
    ds.addFieldDef({QStringLiteral("CR_TITULO"), FieldType::String, 30});
    ds.createDataSet();
}

} // namespace

// Texts with line breaks, quotes and nothing, numbers and date-times written and read back.
TEST(ArchivoDefinicion, aRoundTripKeepsTheValuesAsTheFileCarriesThem)
{
    // The time is not midnight, so the check on RE_FECHA further down can tell a date kept alone
    // from a full date-time.
    const QDateTime momento(QDate(2026, 12, 19), QTime(10, 30));
    const struct
    {
        const char *caso;
        const char *titulo;
        // Differs from titulo only where there are line breaks. CR and LF each become one blank,
        // so "dos\r\npalabras" comes back with two blanks and "una\nlinea" with one.
        const char *leido;
    } cases[] = {
        {"line breaks become blanks", "dos\r\npalabras", "dos  palabras"},
        {"a lone line feed", "una\nlinea", "una linea"},
        {"inner quotes stay", "O'Brien", "O'Brien"},
        {"an empty text", "", ""},
        {"accents of Windows-1252", "Nómina del año", "Nómina del año"},
        {"an equals sign", "A=B", "A=B"},
    };
    // The same text goes into the header and into an item, because both kinds of section must
    // treat it alike.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        ClientDataSet h;
        adCreaHeader(h);
        h.append();
        h.field(QStringLiteral("RE_CODIGO")).setAsInteger(5);
        h.field(QStringLiteral("RE_NOMBRE")).setAsString(QStringLiteral("Prueba"));
        h.field(QStringLiteral("RE_TITULO")).setAsString(QString::fromUtf8(c.titulo));
        h.field(QStringLiteral("RE_FECHA")).setAsDateTime(DateTime::fromQDateTime(momento));
        h.field(QStringLiteral("RE_COPIAS")).setAsInteger(3);
        h.post();
        ClientDataSet items;
        adCreaItems(items);
        items.append();
        // RE_CODIGO of the item stays unset in this test, and its section must still be read
        // without failing.
        items.field(QStringLiteral("CR_TITULO")).setAsString(QString::fromUtf8(c.titulo));
        items.field(QStringLiteral("CR_TIPO")).setAsInteger(2);
        items.post();
        GeneralesDefinicion g;
        g.nombre = QStringLiteral("Prueba");
        const QByteArray bytes = ArchivoDefinicion::escribe(g, h, items);

        QString error;
        const QStringList lineas = ArchivoDefinicion::sinTotal(ArchivoDefinicion::lineas(bytes, error));
        // Refused bytes give no lines, so going on would only produce misleading failures in the
        // reads below.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ClientDataSet leido;
        adCreaHeader(leido);
        leido.append();
        // The index is shared by both reads: leeSeccion moves it past the section it has read, so
        // the second call starts at the item without searching for it.
        int linea = ArchivoDefinicion::inicioReporte(lineas);
        // The read fills the current record, which is why append comes before it and post after
        // it.
        EXPECT_TRUE(ArchivoDefinicion::leeSeccion(lineas, linea, leido));
        leido.post();
        EXPECT_EQ(leido.field(QStringLiteral("RE_TITULO")).asString(), QString::fromUtf8(c.leido));
        EXPECT_EQ(leido.field(QStringLiteral("RE_COPIAS")).asInteger(), 3);
        EXPECT_EQ(leido.field(QStringLiteral("RE_FECHA")).asDateTime().toQDateTime(),
                  QDateTime(QDate(2026, 12, 19), QTime(0, 0)))
            << "the date without its time";
        ClientDataSet campo;
        adCreaItems(campo);
        campo.append();
        EXPECT_TRUE(ArchivoDefinicion::leeSeccion(lineas, linea, campo));
        campo.post();
        EXPECT_EQ(campo.field(QStringLiteral("CR_TITULO")).asString(), QString::fromUtf8(c.leido));
        EXPECT_EQ(campo.field(QStringLiteral("CR_TIPO")).asInteger(), 2);
        // The header and the single item use up every line. An index short of the end would mean
        // that a line was left unread or that the total had not been removed.
        EXPECT_EQ(linea, lineas.size());
    }
}

// Compares the whole output byte by byte, so line ends, quoting, field order and the encoding of
// accents are all fixed here.
TEST(ArchivoDefinicion, writesTheBytesOfTheFile)
{
    ClientDataSet h;
    adCreaHeader(h);
    h.append();
    h.field(QStringLiteral("RE_CODIGO")).setAsInteger(7);
    h.field(QStringLiteral("RE_NOMBRE")).setAsString(QString::fromUtf8("Nómina"));
    // 4 March 2026 is written month first, as 03/04/2026.
    h.field(QStringLiteral("RE_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2026, 3, 4)));
    h.post();
    ClientDataSet items;
    adCreaItems(items);
    items.append();
    items.field(QStringLiteral("RE_CODIGO")).setAsInteger(7);
    items.field(QStringLiteral("CR_TIPO")).setAsInteger(0);
    items.field(QStringLiteral("CR_TITULO")).setAsString(QString::fromUtf8("Año"));
    items.post();
    GeneralesDefinicion g;
    g.empresa = QStringLiteral("DEMO:Empresa de demostración");
    g.usuario = QStringLiteral("Administrador");
    g.nombre = QString::fromUtf8("Nómina");
    g.tipo = 0;
    g.tabla = 12;
    // The general data take the date as ready text, and it goes to the file unchanged, unlike
    // RE_FECHA of the header.
    g.fecha = QStringLiteral("19/dic/2026 10:30");
    g.plantilla = QStringLiteral("DEFAULT.QR2");
    // Accents are single Windows-1252 bytes, F3 for ó and F1 for ñ. Texts are quoted and numbers
    // are bare. An unset text gives empty quotes (RE_TITULO=''), while an unset number gives its
    // name without an equals sign (RE_COPIAS). A C++ hex escape swallows all hex digits after it,
    // so an accent followed by a letter from a to f would need the literal split in two.
    const QByteArray esperado = QByteArray("[GENERALES]\r\n"
                                           "EMPRESA=DEMO:Empresa de demostraci\xF3n\r\n"
                                           "USUARIO=Administrador\r\n"
                                           "NOMBRE=N\xF3mina\r\n"
                                           "TIPO=0\r\n"
                                           "TABLA=12\r\n"
                                           "FECHA=19/dic/2026 10:30\r\n"
                                           "PLANTILLA=DEFAULT.QR2\r\n"
                                           "[REPORTE]\r\n"
                                           "RE_CODIGO=7\r\n"
                                           "RE_NOMBRE='N\xF3mina'\r\n"
                                           "RE_TITULO=''\r\n"
                                           "RE_FECHA=03/04/2026\r\n"
                                           "RE_COPIAS\r\n"
                                           "[DETALLE00001]\r\n"
                                           "RE_CODIGO=7\r\n"
                                           "CR_TIPO=0\r\n"
                                           "CR_TITULO='A\xF1o'\r\n"
                                           "[TOTAL_DETALLE]\r\n"
                                           "TOTAL=1\r\n");
    EXPECT_EQ(ArchivoDefinicion::escribe(g, h, items), esperado);
}

// A refusal has two signs that must agree, an error text and an empty list of lines, and accepted
// bytes show neither.
TEST(ArchivoDefinicion, aFileThatIsNotADefinitionIsRefused)
{
    // A small whole file with one header field, one item and a total that matches. The other cases
    // are mostly made by cutting or changing it.
    const QByteArray entero = QByteArray("[GENERALES]\r\nNOMBRE=X\r\n[REPORTE]\r\nRE_NOMBRE='X'\r\n"
                                         "[DETALLE00001]\r\nCR_TIPO=0\r\n[TOTAL_DETALLE]\r\nTOTAL=1\r\n");
    // The header cut ends in "[REP" and the items cut loses the total. The binary case gives its
    // length, 14, because it holds a zero byte at which a plain C string would stop: 9 characters,
    // CR, LF and 3 bytes.
    const struct
    {
        const char *caso;
        QByteArray bytes;
        bool valido;
    } cases[] = {
        {"whole", entero, true},
        {"a blank line after the total", entero + "\r\n", true},
        {"cut in the items", entero.left(entero.indexOf("[TOTAL_DETALLE]")), false},
        {"cut in the header", entero.left(entero.indexOf("[REPORTE]") + 4), false},
        {"binary", QByteArray("[REPORTE]\r\n\x00\x01\x02", 14), false},
        {"a count that does not match", QByteArray(entero).replace("TOTAL=1", "TOTAL=2"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        QString error;
        const QStringList lineas = ArchivoDefinicion::lineas(c.bytes, error);
        EXPECT_EQ(error.isEmpty(), c.valido);
        EXPECT_EQ(lineas.isEmpty(), !c.valido);
        if (!c.valido) {
            EXPECT_EQ(error, QString::fromUtf8("El archivo de importación no es válido"));
        }
    }
    // A simple name has neither kind of slash and no drive colon, and it is neither ".." nor
    // empty.
    for (const char *nombre : {"../x.QR2", "a/b.QR2", "a\\b.QR2", "C:x.QR2", "..", ""}) {
        EXPECT_FALSE(ArchivoDefinicion::esNombreSimple(QString::fromLatin1(nombre))) << nombre;
    }
    EXPECT_TRUE(ArchivoDefinicion::esNombreSimple(QStringLiteral("CONSTANCIA.QR2")));
}

} // namespace cardo
