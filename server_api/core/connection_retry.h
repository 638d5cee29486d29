#pragma once

#include "foundation/error.h"

#include <QString>

#include <functional>

namespace cardo {

// The few module operations at which the user can do something about a failed call (logging in
// and out, reading the mail-service settings before the login) retry it while the user asks to:
// the failure is shown in the connection-problem dialog, which answers retry or give up. The
// dialog lives above this library; the program installs it here as the handler.

enum class ConnectionProblemAnswer { Retry, GiveUp };
// Shows the failure and returns the user's choice. Called on the thread of the call.
using ConnectionProblemHandler = std::function<ConnectionProblemAnswer(const Error &)>;

// Installs the handler; an empty one removes it. Without a handler no one can be asked, so a
// failure passes to the caller of the retrying operation unchanged.
void setConnectionProblemHandler(ConnectionProblemHandler handler);

// How a retrying operation treats a server address that cannot be used at all (not an http or
// https URL): shown with the fixed text below, or the operation gives up at once without asking.
enum class BadAddressRule { ShowFixedText, GiveUpAtOnce };

// "No está configurada correctamente la ruta de servicios CARDO API"
QString rutaServiciosMalConfigurada();

// Whether a failure says that the server address cannot be used: a ConnectionError of the kind
// BadAddress, or a message that holds "Unknown Protocol" in any letter case.
bool isBadServerAddress(const Error &error);

// Retries are bounded even with a handler that always answers Retry.
inline constexpr int kMaxConnectionAttempts = 100;

// Runs attempt until it returns (true) or the user gives up (false). Each failure of the class
// Error goes to the handler (with the fixed text in place of its message under ShowFixedText
// when the address is unusable); any other exception passes through. attempt starts each time
// from the caller's values of step one, which it resets itself.
bool runWithConnectionRetry(const std::function<void()> &attempt, BadAddressRule rule);

} // namespace cardo
