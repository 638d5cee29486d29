/*
 * Checks the two steps that turn a text file into a data packet: renglonesDeTexto cuts the text
 * into lines, and paquete puts each line in one record with a single Renglon field. A line that
 * exceeds the field's width stops the whole packet with an error.
 */
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/recursos/lista_ascii.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(ListaAscii, splitsTheTextIntoItsLines)
{
    // CR LF, LF and a lone CR each end a line. A break at the end closes the last line without
    // opening another, so "uno\n" gives one line and "\n" gives one empty line, while empty text
    // gives none. Blanks around a line are kept.
    const struct
    {
        const char *texto;
        QStringList renglones;
    } cases[] = {
        {"", {}},
        {"uno", {"uno"}},
        {"uno\n", {"uno"}},
        {"uno\r\ndos", {"uno", "dos"}},
        {"uno\n\ndos\n", {"uno", "", "dos"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"uno\rdos\r\n", {"uno", "dos"}},
        {"  con blancos  \r\n", {"  con blancos  "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ListaAscii::renglonesDeTexto(QString::fromUtf8(c.texto)), c.renglones);
    }
}

TEST(ListaAscii, makesThePacketOfTheLinesInTheirOrder)
{
    const QString largo(ListaAscii::kAnchoRenglon, u'x');
    // The list covers a non-ASCII letter, an empty line that must still get its record, and a line
    // of exactly kAnchoRenglon characters, the longest that fits.
    const QStringList renglones = {QString::fromUtf8("00012 Peña"), QString(), largo, QStringLiteral("fin")};
    const OleVariant paquete = ListaAscii::paquete(renglones);
    ASSERT_TRUE(paquete.isByteArray());
    ClientDataSet ds;
    ds.setData(paquete.toByteArray());
    ASSERT_EQ(ds.fieldDefs().size(), 1u);
    EXPECT_EQ(ds.fieldDefs()[0].name, QStringLiteral("Renglon"));
    EXPECT_EQ(ds.fieldDefs()[0].size, ListaAscii::kAnchoRenglon);
    ASSERT_EQ(ds.recordCount(), 4);
    QStringList leidos;
    for (ds.first(); !ds.eof(); ds.next()) {
        leidos.append(ds.field(QStringLiteral("Renglon")).asString());
    }
    EXPECT_EQ(leidos, renglones);

    // An empty file is still a packet, with no record.
    ClientDataSet vacio;
    vacio.setData(ListaAscii::paquete({}).toByteArray());
    EXPECT_EQ(vacio.recordCount(), 0);
}

TEST(ListaAscii, refusesALineLongerThanItsFieldWithItsNumber)
{
    const QStringList renglones = {QStringLiteral("uno"), QStringLiteral("dos"),
                                   QString(ListaAscii::kAnchoRenglon + 1, u'y'), QString(5000, u'z')};
    // The exception is caught by hand because its text is compared too. ADD_FAILURE makes the test
    // fail if paquete returns normally.
    try {
        ListaAscii::paquete(renglones);
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(),
                  QString::fromUtf8("El renglón 3 del archivo tiene 4097 caracteres; un renglón no "
                                    "puede tener más de 4096. No se envió el archivo."));
    }
}

} // namespace cardo
