// The server's reader of request members: a request body, parsed as the router parses it, read
// through every kind of member. Any bytes either read or raise a cardo::Error. The path and
// cookie parsers of the router see the same bytes.
#include "appserver/core/request_reader.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return 0;
    }
    const QJsonObject request = document.object();
    const cardo::RequestReader reader(request, QStringLiteral("prueba/Fuzz"));
    for (const QString &key : request.keys()) {
        const QByteArray latin = key.toLatin1();
        const QLatin1String name(latin.constData(), latin.size());
        const auto attempt = [](auto &&f) {
            try {
                f();
            } catch (const cardo::Error &) {
            }
        };
        attempt([&] { (void)reader.has(name); });
        attempt([&] { (void)reader.integer(name); });
        attempt([&] { (void)reader.text(name); });
        attempt([&] { (void)reader.boolean(name); });
        attempt([&] { (void)reader.number(name); });
        attempt([&] { (void)reader.date(name); });
        attempt([&] { (void)reader.variant(name); });
        attempt([&] { (void)reader.array(name); });
        attempt([&] { (void)reader.matrix(name); });
    }
    return 0;
}
