#include "server_api/codec/base64.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace cardo {

namespace {

QByteArray base64TestBytes(std::mt19937 &random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes) {
        b = char(random() & 0xFF);
    }
    return bytes;
}

// The characters of the Base64 text as the wire writes them in a JSON string ("/" as "\/").
QByteArray base64TestEscaped(const QByteArray &bytes)
{
    QByteArray raw(2 * base64Length(bytes.size()) + 8, Qt::Uninitialized);
    raw.truncate(base64EncodeEscaped(bytes.constData(), bytes.size(), raw.data()) - raw.constData());
    return raw;
}

QByteArray base64TestEscape(QByteArray text)
{
    return text.replace("/", "\\/");
}

} // namespace

// Each test below runs once per form of the codec (portable, sixteen bytes, sixty-four bytes)
// that this processor runs, the codec kept to that form.
class Base64Form : public ::testing::TestWithParam<Base64Simd>
{
protected:
    void SetUp() override
    {
        if (GetParam() > base64ProcessorSimd()) {
            GTEST_SKIP() << "the processor does not run this form";
        }
        base64LimitSimd(GetParam());
    }
    void TearDown() override { base64LimitSimd(Base64Simd::Avx512); }
};

INSTANTIATE_TEST_SUITE_P(Forms, Base64Form,
                         ::testing::Values(Base64Simd::Portable, Base64Simd::Ssse3, Base64Simd::Avx512),
                         [](const ::testing::TestParamInfo<Base64Simd> &info) {
                             switch (info.param) {
                             case Base64Simd::Portable:
                                 return std::string("Portable");
                             case Base64Simd::Ssse3:
                                 return std::string("Ssse3");
                             case Base64Simd::Avx512:
                                 break;
                             }
                             return std::string("Avx512");
                         });

// Every length from 0 to 200 (each padding case many times over, and every tail of the
// unrolled loops), then longer random ones: the text is Qt's, and both decoders give the bytes back.
TEST_P(Base64Form, matchesQtOverRandomLengths)
{
    std::mt19937 random(20261216);
    std::vector<qsizetype> sizes;
    for (qsizetype n = 0; n <= 200; ++n) {
        sizes.push_back(n);
    }
    for (int k = 0; k < 40; ++k) {
        sizes.push_back(qsizetype(random() % 70000));
    }
    for (const qsizetype n : sizes) {
        SCOPED_TRACE(n);
        const QByteArray bytes = base64TestBytes(random, n);
        const QByteArray text = toBase64(bytes);
        ASSERT_EQ(text, bytes.toBase64());
        QByteArray back;
        EXPECT_FALSE(base64Decode(QByteArrayView(text), back));
        EXPECT_EQ(back, bytes);
        back.clear();
        EXPECT_FALSE(base64Decode(QString::fromLatin1(text), back));
        EXPECT_EQ(back, bytes);
    }
}

// Every byte value in every position of a group, and both paddings.
TEST(Base64, everyByteInEveryPosition)
{
    for (int position = 0; position < 3; ++position) {
        for (int value = 0; value < 256; ++value) {
            for (const int size : {1, 2, 3}) {
                if (position >= size) {
                    continue;
                }
                QByteArray bytes(size, '\x5A');
                bytes[position] = char(value);
                const QByteArray text = toBase64(bytes);
                ASSERT_EQ(text, bytes.toBase64()) << position << " " << value << " " << size;
                QByteArray back;
                ASSERT_FALSE(base64Decode(QByteArrayView(text), back));
                ASSERT_EQ(back, bytes);
            }
        }
    }
}

// Long texts are decoded sixteen or sixty-four characters at a time: every character value in every
// place of a block, in the first block, in the middle and in the last one, is taken exactly when it
// is in the alphabet, and the first bad one is named ("=", the padding, has its cases below).
TEST_P(Base64Form, everyCharacterInEveryPlaceOfALongText)
{
    std::mt19937 random(20261217);
    const QByteArray bytes = base64TestBytes(random, 192); // 256 characters, four blocks of 64
    const QByteArray text = toBase64(bytes);
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (const qsizetype block : {0, 1, 3}) {
        for (qsizetype place = 0; place < 64; ++place) {
            const qsizetype at = block * 64 + place;
            for (int value = 0; value < 256; ++value) {
                if (value == '=') {
                    continue;
                }
                QByteArray changed = text;
                changed[at] = char(value);
                QByteArray back;
                const Base64Problem problem = base64Decode(QByteArrayView(changed), back);
                if (alphabet.contains(char(value))) {
                    ASSERT_FALSE(problem) << at << " " << value;
                    ASSERT_EQ(back, QByteArray::fromBase64(changed)) << at << " " << value;
                } else {
                    ASSERT_EQ(problem.kind, Base64Problem::Kind::Character) << at << " " << value;
                    ASSERT_EQ(problem.position, at) << value;
                    ASSERT_TRUE(back.isEmpty());
                }
            }
        }
    }
}

// The decoder that reads a JSON string's characters as they came gives the plain decoder's bytes:
// every padding, lengths around the size of its buffer (8 192 characters), and texts of "/" only,
// whose escapes fall on every place of the sixteen-byte blocks and across them.
TEST_P(Base64Form, jsonTextDecodesAsThePlainText)
{
    std::mt19937 random(30);
    std::vector<QByteArray> packets;
    for (qsizetype n = 0; n <= 100; ++n) {
        packets.push_back(base64TestBytes(random, n));
    }
    for (const qsizetype n : {6141, 6142, 6143, 6144, 6145, 6146, 12288, 12290, 70001}) {
        packets.push_back(base64TestBytes(random, n));
    }
    for (const qsizetype n : {1, 2, 3, 47, 48, 49, 6144, 6145, 9000}) {
        packets.push_back(QByteArray(n, '\xFF')); // "////..."
        packets.push_back(QByteArray(1, 'A') + QByteArray(n, '\xFF'));
    }
    for (const QByteArray &bytes : packets) {
        SCOPED_TRACE(bytes.size());
        const QByteArray raw = base64TestEscaped(bytes);
        ASSERT_EQ(raw, base64TestEscape(toBase64(bytes)));
        QByteArray back("left over");
        EXPECT_FALSE(base64DecodeJsonText(raw, base64Length(bytes.size()), back));
        EXPECT_EQ(back, bytes);
        // Read without its length, which comes out of the reading.
        QByteArray unchecked("left over");
        qsizetype length = -1;
        EXPECT_FALSE(base64DecodeUncheckedJsonText(raw, unchecked, length));
        EXPECT_EQ(unchecked, bytes);
        EXPECT_EQ(length, base64Length(bytes.size()));
        // As a string whose end is not known: read to its quote, what follows left alone, and the
        // room sized for it given back.
        QByteArray string("left over");
        qsizetype stringLength = -1;
        qsizetype read = -1;
        EXPECT_FALSE(base64DecodeUncheckedJsonString(
            raw + "\",\"ErrorCount\":\"" + QByteArray(100000, '0') + "\"}", string, stringLength, read));
        EXPECT_EQ(string, bytes);
        EXPECT_EQ(stringLength, length);
        EXPECT_EQ(read, raw.size());
        EXPECT_LT(string.capacity(), string.size() + string.size() / 8 + 8192);
        // Told to decode without decoding, then decoded over its own characters.
        EXPECT_TRUE(base64JsonTextDecodes(raw, length, raw.count('=')));
        QByteArray over(raw.constData(), raw.size());
        const qsizetype size = base64DecodeJsonTextInPlace(over.data(), over.size(), length);
        EXPECT_EQ(over.left(size), bytes);
    }
}

// A text not looked at before may hold any escape: only "\/" is taken, wherever the backslash falls
// in or across the sixteen-byte blocks and the decoder's buffer, and nothing is decoded otherwise.
TEST_P(Base64Form, uncheckedJsonTextTakesOnlyTheSlashEscape)
{
    std::mt19937 random(31);
    const QByteArray good = base64TestEscaped(base64TestBytes(random, 9000));
    const QByteArray plain = toBase64(base64TestBytes(random, 9000)).replace('/', 'A');
    for (const char *escape : {"\\n", "\\\\", "\\A", "\\\"", "\\u0041"}) {
        for (const qsizetype at :
             {0, 1, 14, 15, 16, 17, 31, 62, 63, 64, 65, 127, 8190, 8191, 8192, 8193, 12000 - 6}) {
            SCOPED_TRACE(std::string(escape) + " at " + std::to_string(at));
            // The escape takes the place of characters, so that the length stays a multiple of 4
            // whatever it would undo to.
            QByteArray raw = plain;
            raw.replace(at, qsizetype(std::strlen(escape)), escape);
            QByteArray bytes("left over");
            qsizetype length = 0;
            EXPECT_EQ(base64DecodeUncheckedJsonText(raw, bytes, length).kind, Base64Problem::Kind::Character);
            EXPECT_TRUE(bytes.isEmpty());
        }
    }
    // A backslash as the last character, or the last of a block, with no "/" after it.
    for (const qsizetype size :
         {qsizetype(15), qsizetype(16), qsizetype(64), qsizetype(128), qsizetype(8192), good.size()}) {
        SCOPED_TRACE(size);
        QByteArray bytes;
        qsizetype length = 0;
        EXPECT_TRUE(base64DecodeUncheckedJsonText(plain.left(size - 1) + '\\', bytes, length));
        EXPECT_TRUE(bytes.isEmpty());
    }
    QByteArray bytes;
    qsizetype length = 0;
    EXPECT_FALSE(base64DecodeUncheckedJsonText(good, bytes, length));
    EXPECT_EQ(length, good.size() - good.count('\\'));
}

// Read to its closing quote, a string ends at its first quote, wherever that falls in the blocks or
// the buffer: a quote inside a text read whole, an escaped quote, and a string that never ends are
// refused, and nothing is decoded.
TEST_P(Base64Form, jsonStringEndsAtItsQuote)
{
    std::mt19937 random(32);
    const QByteArray plain = toBase64(base64TestBytes(random, 9000)).replace('/', 'A');
    using K = Base64Problem::Kind;
    for (const qsizetype at : {0, 4, 12, 16, 60, 64, 68, 124, 128, 8188, 8192, 8196, 12000}) {
        SCOPED_TRACE(at);
        const QByteArray text = plain.left(at);
        QByteArray back;
        ASSERT_FALSE(base64Decode(QByteArrayView(text), back));
        const struct
        {
            QByteArray raw;
            K kind;
        } cases[] = {
            {text + "\"" + plain, K::None},
            {text + "\"", K::None},
            {text, K::Length},
            {text + "\\\"" + plain, K::Character},
        };
        for (const auto &c : cases) {
            QByteArray bytes("left over");
            qsizetype length = -1;
            qsizetype size = -1;
            EXPECT_EQ(base64DecodeUncheckedJsonString(c.raw, bytes, length, size).kind, c.kind);
            if (c.kind == K::None) {
                EXPECT_EQ(bytes, back);
                EXPECT_EQ(size, at);
                EXPECT_EQ(length, at);
            } else {
                EXPECT_TRUE(bytes.isEmpty());
            }
        }
        // Read whole, the text may not hold a quote.
        QByteArray bytes("left over");
        qsizetype length = 0;
        EXPECT_EQ(base64DecodeUncheckedJsonText(text + "\"" + plain.left(3), bytes, length).kind,
                  K::Character);
        EXPECT_TRUE(bytes.isEmpty());
    }
}

TEST_P(Base64Form, refusesWhatIsNotStrictBase64)
{
    using K = Base64Problem::Kind;
    const struct
    {
        const char16_t *text;
        K kind;
        qsizetype position;
    } cases[] = {
        {u"QUJD", K::None, -1},
        {u"QUI=", K::None, -1},
        {u"QQ==", K::None, -1},
        {u"QUJ", K::Length, -1},
        {u"QUJDRA", K::Length, -1},
        {u"QU JD", K::Length, -1},
        {u"QU\nJ", K::Character, 2},
        {u"Q=JD", K::Character, 1},
        {u"QUJDQU=D", K::Character, 6},
        {u"Q===", K::Character, 1},
        {u"====", K::Character, 0},
        {u"QUJDRE-_", K::Character, 6},
        {u"QUJ\u00C1", K::Character, 3},
        {u"QUJ\u0141", K::Character, 3}, // low byte 0x41 is "A": the high
                                         // byte must still count
        {u"QR==", K::FillBits, 3},
        {u"QUJ=", K::FillBits, 3},
        {u"QUJDQUK=", K::FillBits, 7},
        {u"QU/D", K::None, -1},
        {u"////", K::None, -1},
        {u"Q/==", K::FillBits, 3},
        {u"QU/=/UJD", K::Character, 3},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        QByteArray bytes("left over");
        const Base64Problem wide = base64Decode(QStringView(text), bytes);
        EXPECT_EQ(wide.kind, c.kind);
        EXPECT_EQ(wide.position, c.position);
        if (wide) {
            EXPECT_TRUE(bytes.isEmpty());
        } else {
            EXPECT_EQ(bytes, QByteArray::fromBase64(text.toLatin1()));
        }
        if (text.size() == text.toLatin1().size() && text == QString::fromLatin1(text.toLatin1())) {
            const QByteArray narrow = text.toLatin1();
            const Base64Problem latin = base64Decode(QByteArrayView(narrow), bytes);
            EXPECT_EQ(latin.kind, c.kind);
            EXPECT_EQ(latin.position, c.position);
            // As a JSON string's characters: the same kind of problem, and nothing decoded.
            QByteArray json("left over");
            const Base64Problem escaped = base64DecodeJsonText(base64TestEscape(narrow), narrow.size(), json);
            EXPECT_EQ(escaped.kind, c.kind);
            if (escaped) {
                EXPECT_TRUE(json.isEmpty());
            }
            QByteArray unchecked("left over");
            qsizetype length = 0;
            const Base64Problem read =
                base64DecodeUncheckedJsonText(base64TestEscape(narrow), unchecked, length);
            EXPECT_EQ(read.kind, c.kind);
            EXPECT_EQ(read ? QByteArray() : json, unchecked);
            // Only Base64 characters: told to decode or not without decoding.
            const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
            if (std::all_of(narrow.begin(), narrow.end(), [&](char ch) { return alphabet.contains(ch); })) {
                EXPECT_EQ(base64JsonTextDecodes(base64TestEscape(narrow), narrow.size(), narrow.count('=')),
                          c.kind == K::None);
            }
        }
    }
}

} // namespace cardo
