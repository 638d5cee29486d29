#include "foundation/plantilla_huella.h"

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

} // namespace cardo
