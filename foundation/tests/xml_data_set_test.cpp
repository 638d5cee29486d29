/*
 * Takes a data set through its XML form and back, and checks what happens when a packet holds
 * values that do not fit their types. The way out is xmlDeDataSet and then escribeXmlDataPacket,
 * and the way in is leeXmlDataPacket and then xmlADataSet. The last step gives the target its
 * fields as well as its rows, and on bad input it must leave the target as it was.
 */
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_data_set.h"

#include <gtest/gtest.h>

namespace cardo {

// A table of every kind of field goes to its XML file and back with its values and its nulls.
TEST(XmlDataSet, aTableGoesToItsFileAndBackWithItsTypesAndNulls)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("NUMERO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
    ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
    ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
    ds.addFieldDef({QStringLiteral("MOMENTO"), FieldType::DateTime});
    ds.addFieldDef({QStringLiteral("ACTIVO"), FieldType::Boolean});
    ds.createDataSet();
    ds.append();
    ds.field(QStringLiteral("NUMERO")).setAsInteger(7);
    // Mixes an accented letter with the characters that XML needs escaped, so both the encoding
    // and the escaping are put to the test.
    ds.field(QStringLiteral("NOMBRE")).setAsString(QString::fromUtf8("Añejo <\"&'>"));
    ds.field(QStringLiteral("MONTO")).setAsFloat(1234.5);
    ds.field(QStringLiteral("FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2025, 2, 28)));
    ds.field(QStringLiteral("MOMENTO"))
        .setAsDateTime(DateTime::fromQDateTime(QDateTime(QDate(2025, 3, 1), QTime(13, 5, 9))));
    ds.field(QStringLiteral("ACTIVO")).setAsBoolean(true);
    ds.post();
    // Only NUMERO is set in the second row, which leaves the other five fields null for the check
    // at the end.
    ds.append();
    ds.field(QStringLiteral("NUMERO")).setAsInteger(8);
    ds.post();

    ClientDataSet leido;
    // The target has no field definitions of its own, so the types and the size of 20 checked
    // below can come only from the packet.
    xmlADataSet(leeXmlDataPacket(escribeXmlDataPacket(xmlDeDataSet(ds))), leido);
    ASSERT_EQ(leido.recordCount(), 2);
    EXPECT_EQ(leido.field(QStringLiteral("NOMBRE")).dataType(), FieldType::String);
    EXPECT_EQ(leido.field(QStringLiteral("NOMBRE")).size(), 20);
    leido.first();
    EXPECT_EQ(leido.field(QStringLiteral("NUMERO")).asInteger(), 7);
    EXPECT_EQ(leido.field(QStringLiteral("NOMBRE")).asString(), QString::fromUtf8("Añejo <\"&'>"));
    EXPECT_DOUBLE_EQ(leido.field(QStringLiteral("MONTO")).asFloat(), 1234.5);
    EXPECT_EQ(leido.field(QStringLiteral("FECHA")).asDateTime().toQDate(), QDate(2025, 2, 28));
    EXPECT_EQ(leido.field(QStringLiteral("MOMENTO")).asDateTime().toQDateTime(),
              QDateTime(QDate(2025, 3, 1), QTime(13, 5, 9)));
    EXPECT_TRUE(leido.field(QStringLiteral("ACTIVO")).asBoolean());
    leido.next();
    EXPECT_EQ(leido.field(QStringLiteral("NUMERO")).asInteger(), 8);
    // Null must not come back as the type's zero value, such as 0, false or an empty text.
    for (const char *campo : {"NOMBRE", "MONTO", "FECHA", "MOMENTO", "ACTIVO"}) {
        EXPECT_TRUE(leido.field(QLatin1String(campo)).isNull()) << campo;
    }
}

TEST(XmlDataSet, aValueItsTypeCannotReadIsRefusedAndTheDataSetStays)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("A"), FieldType::Integer});
    ds.createDataSet();
    ds.append();
    ds.field(QStringLiteral("A")).setAsInteger(1);
    ds.post();
    // Several values look almost right. 20251340 has eight digits but month 13, 20250230 is a day
    // February does not have, 2025o131 has a letter o in place of a zero, and "1,5" uses a decimal
    // comma.
    const struct
    {
        const char *tipo;
        const char *valor;
    } malos[] = {{"i4", "uno"},        {"date", "20251340"}, {"date", "20250230"},
                 {"date", "2025o131"}, {"boolean", "quizá"}, {"r8", "1,5"}};
    for (const auto &m : malos) {
        SCOPED_TRACE(m.tipo);
        XmlDataPacket xml;
        xml.fields.push_back({QStringLiteral("B"), QLatin1String(m.tipo), 0});
        xml.rows.push_back({QString::fromUtf8(m.valor)});
        EXPECT_THROW(xmlADataSet(xml, ds), ValidationError);
        // The packet declares a field B, so finding A and its one record shows that the values
        // were checked before the old contents were replaced.
        ASSERT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(ds.fieldAt(0).fieldName(), QStringLiteral("A"));
    }
}

} // namespace cardo
