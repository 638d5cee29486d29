// The decoders of the server's replies: the envelopes, and the values inside them (variants,
// arrays, matrices, parameter lists, the "string stream"). Any bytes either decode or raise a
// cardo::Error.
#include "foundation/error.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_sdk.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <memory>

namespace {

template <typename F> void fuzzTry(F &&f)
{
    try {
        f();
    } catch (const cardo::Error &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzTry([&] { (void)cardo::parseReplyObject(bytes); });
    fuzzTry([&] { (void)cardo::responseHandling(bytes); });
    fuzzTry([&] { (void)cardo::responseHandlingSj(bytes); });
    // A reply given up to its parse (its packets decoded where they lie), read while its texts live.
    fuzzTry([&] {
        std::shared_ptr<const cardo::LongTexts> texts;
        const QJsonObject result =
            cardo::responseHandlingSj(QByteArray(bytes.constData(), bytes.size()), &texts);
        for (const QJsonValue &member : result) {
            fuzzTry([&] { (void)cardo::jsonToOleVariant(member); });
            fuzzTry([&] { (void)cardo::jsonToOleVariantStream(member); });
        }
    });
    fuzzTry([&] { (void)cardo::jsonToResponse(QString::fromUtf8(bytes)); });
    fuzzTry([&] { (void)cardo::stringStreamToOleVariant(QString::fromUtf8(bytes)); });
    const QJsonDocument document = cardo::parseWireJson(bytes);
    const QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    fuzzTry([&] { (void)cardo::jsonToOleVariant(value); });
    fuzzTry([&] { (void)cardo::jsonToOleVariantStream(value); });
    fuzzTry([&] { (void)cardo::jsonToVarArray(value); });
    fuzzTry([&] { (void)cardo::jsonToVarArrayC(value); });
    fuzzTry([&] { (void)cardo::jsonToVelaParams(value); });
    fuzzTry([&] { (void)cardo::jsonToVarMatrix(value); });
    fuzzTry([&] { (void)cardo::readReplyInteger(value, QLatin1String("ErrorCount")); });
    return 0;
}
