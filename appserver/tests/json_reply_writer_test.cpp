/*
 * Checks the exact bytes JsonReplyWriter produces: first how a string is escaped, then how
 * objects, arrays and numbers are laid out. Both tests also parse the result with QJsonDocument,
 * so the expected text and its meaning are checked together.
 */
#include "appserver/json_reply_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace cardo {

TEST(JsonReplyWriter, escapesEverythingOutsidePrintableAscii)
{
    // Escapes use upper-case hexadecimal digits, and a character beyond U+FFFF takes two of them,
    // one for each UTF-16 surrogate: U+1F600 gives D83D and DE00.
    const struct
    {
        const char *text;
        const char *json;
    } cases[] = {
        {"Peña/Ruiz", R"("Pe\u00F1a\/Ruiz")"},
        {"\"q\" \\ b", R"("\"q\" \\ b")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\x01\x1f\x7f", R"("\u0001\u001F\u007F")"},
        {"€", R"("\u20AC")"},
        {"😀", R"("\uD83D\uDE00")"},
        {"", R"("")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray json = JsonReplyWriter::quoted(QString::fromUtf8(c.text));
        EXPECT_EQ(json, QByteArray(c.json));
        // What the client parses back is the text itself.
        const QJsonDocument back = QJsonDocument::fromJson("[" + json + "]");
        EXPECT_EQ(back.array().at(0).toString(), QString::fromUtf8(c.text));
    }
}

TEST(JsonReplyWriter, writesCompactValues)
{
    QJsonObject object;
    // QJsonObject keeps its keys sorted, so b goes in first and a still comes out first.
    object.insert(QStringLiteral("b"), QJsonArray{1, 2.5, -3, true, false, QJsonValue::Null});
    object.insert(QStringLiteral("a"), QString::fromUtf8("ñ"));
    object.insert(QStringLiteral("c"), QJsonObject{});
    object.insert(QStringLiteral("d"), 9007199254740991.0);
    const QByteArray json = JsonReplyWriter::write(object);
    EXPECT_EQ(json,
              QByteArray(R"({"a":"\u00F1","b":[1,2.5,-3,true,false,null],"c":{},"d":9007199254740991})"));
    EXPECT_EQ(QJsonDocument::fromJson(json).object(), object);
    for (const char byte : json) {
        EXPECT_GE(int(byte), 0x20);
        EXPECT_LT(int(byte), 0x7f);
    }
    // Seventeen significant digits bring a finite double back exactly, so 0.1 shows its rounding.
    EXPECT_EQ(JsonReplyWriter::write(0.1), QByteArray("0.10000000000000001"));
    EXPECT_EQ(JsonReplyWriter::write(1e300), QByteArray("1.0000000000000001e+300"));
}

} // namespace cardo
