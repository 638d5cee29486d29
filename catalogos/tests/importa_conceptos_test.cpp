/*
 * Writes small DATAPACKET XML files into a temporary directory and reads them back with
 * leeArchivoConceptos, checking what it refuses and what it returns. The refusal test builds its
 * bytes by hand through paquete, so each case departs from one good packet in one respect. The
 * acceptance test goes the other way, from an XmlDataPacket through escribeXmlDataPacket to disk
 * and back. Each test has its own directory, so they share only constants.
 */
#include "catalogos/importa_conceptos.h"

#include "foundation/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// CO_TIPO is listed here but declared by none of the packets below, so the good files also show
// that a known field may be absent.
const QStringList kCamposConcepto = {QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"),
                                     QStringLiteral("CO_FORMULA"), QStringLiteral("CO_TIPO")};

const char *const kEncabezado = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Both arguments go in as raw markup, so callers must pass well-formed, already escaped XML. The
// leading QByteArray makes each + a concatenation; two bare char pointers cannot be added.
QByteArray paquete(const char *campos, const char *filas)
{
    return QByteArray(kEncabezado) + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + campos +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" + filas + "</ROWDATA></DATAPACKET>";
}

const char *const kCamposBuenos = "<FIELD attrname=\"CO_NUMERO\" fieldtype=\"i4\"/>"
                                  "<FIELD attrname=\"CO_DESCRIP\" fieldtype=\"string\" WIDTH=\"30\"/>"
                                  "<FIELD attrname=\"CO_FORMULA\" fieldtype=\"string\" WIDTH=\"255\"/>";

} // namespace

// A concepts file is refused whole, with the invalid-file text, before anything is written.
TEST(ImportaConceptos, aBadFileIsRefusedWithTheInvalidFileText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Kept well under the 4096-byte limit used below, so size plays no part except in the
    // oversized case: 5000 trailing spaces exceed the limit while the XML stays well formed. The
    // entity case cuts the header off this packet and puts it back before the DOCTYPE, since an
    // XML declaration must come first; no row uses the entity.
    const QByteArray bueno =
        paquete(kCamposBuenos, "<ROW CO_NUMERO=\"1\" CO_DESCRIP=\"Sueldo\" CO_FORMULA=\"1\"/>");
    const struct
    {
        const char *caso;
        QByteArray bytes;
    } cases[] = {
        {"not XML", "<DATAPACKET><METADATA>"},
        {"an entity", QByteArray(kEncabezado) + "<!DOCTYPE x [<!ENTITY e \"Sueldo\">]>" +
                          bueno.mid(qsizetype(strlen(kEncabezado)))},
        {"without CO_FORMULA", paquete("<FIELD attrname=\"CO_NUMERO\" fieldtype=\"i4\"/>"
                                       "<FIELD attrname=\"CO_DESCRIP\" fieldtype=\"string\" WIDTH=\"30\"/>",
                                       "<ROW CO_NUMERO=\"1\" CO_DESCRIP=\"Sueldo\"/>")},
        {"without CO_NUMERO", paquete("<FIELD attrname=\"CO_DESCRIP\" fieldtype=\"string\" WIDTH=\"30\"/>"
                                      "<FIELD attrname=\"CO_FORMULA\" fieldtype=\"string\" WIDTH=\"255\"/>",
                                      "<ROW CO_DESCRIP=\"Sueldo\" CO_FORMULA=\"1\"/>")},
        {"a field the concept lacks",
         paquete((QByteArray(kCamposBuenos) + "<FIELD attrname=\"CO_OTRO\" fieldtype=\"i4\"/>").constData(),
                 "<ROW CO_NUMERO=\"1\" CO_DESCRIP=\"Sueldo\" CO_FORMULA=\"1\" CO_OTRO=\"2\"/>")},
        {"oversized", bueno + QByteArray(5000, ' ')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        const QString ruta = dir.filePath(QStringLiteral("Archivo.xml"));
        QFile f(ruta);
        // Every case reuses the same path, so earlier bytes must go. Closing before the read
        // flushes the new ones to disk.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        try {
            leeArchivoConceptos(ruta, kCamposConcepto, 4096);
            // Reached only if the reader returns. An exception of another type is not caught here
            // and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &e) {
            EXPECT_EQ(
                e.message(),
                QString::fromUtf8("Archivo inválido ('%1')\r\nFavor de seleccionar otro archivo").arg(ruta));
        }
    }
    QFile f(dir.filePath(QStringLiteral("Bueno.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bueno);
    f.close();
    const XmlDataPacket leido = leeArchivoConceptos(f.fileName(), kCamposConcepto, 4096);
    // Stops the test before the indexing below if no row came back. Index 1 is CO_DESCRIP, the
    // second field declared.
    ASSERT_EQ(leido.rows.size(), 1U);
    EXPECT_EQ(leido.rows[0][1], std::optional<QString>(QStringLiteral("Sueldo")));
}

// An authorised-concepts file declares its version fields, which the import accepts.
TEST(ImportaConceptos, anAuthorisedFileIsAcceptedAndItsVersionFieldsAreKnown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    XmlDataPacket p;
    for (const char *n :
         {"CO_NUMERO", "CO_DESCRIP", "CO_FORMULA", "KC_VERSION", "AUTORIZADO", "FEC_AUTORI"}) {
        p.fields.push_back({QString::fromLatin1(n), QStringLiteral("string"), 30});
    }
    // One value per field, in the same order. The last, FEC_AUTORI, is null and must come back as
    // null, not as empty text, for the packets to compare equal; the accented name checks the
    // encoding both ways.
    p.rows.push_back({QStringLiteral("5"), QStringLiteral("Ahorro Ñandú"), QStringLiteral("1"),
                      QStringLiteral("3"), QStringLiteral("S"), std::nullopt});
    const QString ruta = dir.filePath(QStringLiteral("Autorizados.xml"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(escribeXmlDataPacket(p));
    f.close();
    EXPECT_EQ(leeArchivoConceptos(ruta, kCamposConcepto), p) << "an export reads back identically";
    // Four of these seven names are not in the packet above, so only this loop covers them.
    for (const char *n :
         {"LLAVE", "US_FEC_MOD", "US_CODIGO", "KC_VERSION", "USAUTORIZA", "AUTORIZADO", "FEC_AUTORI"}) {
        EXPECT_TRUE(camposVersionArchivoConceptos().contains(QString::fromLatin1(n))) << n;
    }
}

} // namespace cardo
