#pragma once

#include <QString>

#include <functional>

namespace cardo {

// The user name and password with which requests authenticate (the password already descrambled).
struct RestCredentials final
{
    QString userName;
    QString password;

    bool isEmpty() const { return userName.isEmpty() && password.isEmpty(); }
};

// What a module client needs to reach the server, read from the client settings for each call.
// Both waits are always finite: a value of zero or less means the default.
struct RestSettings final
{
    static constexpr int kDefaultConnectTimeoutMs = 15'000;
    static constexpr int kDefaultTotalTimeoutMs = 300'000;
    // The calls that create, copy, restore or shrink a whole database: the database server may
    // take far longer than any ordinary call, and a client that gave up would report a failure
    // while the server goes on.
    static constexpr int kLongStepTotalTimeoutMs = 3'600'000;

    QString serverUrl; // the stored base URL, exactly as stored
    RestCredentials credentials;
    int connectTimeoutMs = kDefaultConnectTimeoutMs;
    // The whole of one request: connecting, sending the body and reading the reply.
    int totalTimeoutMs = kDefaultTotalTimeoutMs;
};

// The base URL of the server's services: the stored value unchanged (not trimmed), or
// "http://localhost/SistemaCardoAPI/" when it is empty or only blanks.
QString getServerApiUrl(const RestSettings &settings);

// The settings of a long database step: these with a total wait of at least
// kLongStepTotalTimeoutMs (a longer configured wait is kept).
RestSettings longStepSettings(RestSettings settings);

// Where module clients read the settings when each call starts. The session installs the reader
// of the client settings store; until then (and after an empty source is installed) every call
// gets RestSettings{}. The source is called on the thread that makes the call, possibly on
// several threads at once.
using RestSettingsSource = std::function<RestSettings()>;
void setRestSettingsSource(RestSettingsSource source);
// The settings of this moment, read through the installed source.
RestSettings currentRestSettings();

} // namespace cardo
