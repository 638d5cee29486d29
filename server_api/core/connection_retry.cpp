/*
 * Repeats a failed call for as long as an installed handler answers Retry. The handler sits in one
 * process-wide holder behind a mutex, and runWithConnectionRetry takes a shared copy of it after
 * each failure, so the handler runs without the lock and may itself install another one.
 */
#include "server_api/core/connection_retry.h"

#include "server_api/core/connection_error.h"

#include <memory>
#include <mutex>

namespace cardo {

namespace {

struct RetryHandlerHolder
{
    std::mutex mutex;
    std::shared_ptr<const ConnectionProblemHandler> handler;
};

RetryHandlerHolder &retryHandlerHolder()
{
    static RetryHandlerHolder holder;
    return holder;
}

std::shared_ptr<const ConnectionProblemHandler> retryCurrentHandler()
{
    RetryHandlerHolder &holder = retryHandlerHolder();
    std::lock_guard lock(holder.mutex);
    return holder.handler;
}

} // namespace

void setConnectionProblemHandler(ConnectionProblemHandler handler)
{
    // An empty std::function becomes a null pointer, which is what runWithConnectionRetry tests
    // for.
    auto installed = handler ? std::make_shared<const ConnectionProblemHandler>(std::move(handler)) : nullptr;
    RetryHandlerHolder &holder = retryHandlerHolder();
    std::lock_guard lock(holder.mutex);
    holder.handler = std::move(installed);
}

QString rutaServiciosMalConfigurada()
{
    return QStringLiteral("No está configurada correctamente la ruta de servicios CARDO API");
}

bool isBadServerAddress(const Error &error)
{
    const auto *connection = dynamic_cast<const ConnectionError *>(&error);
    if (connection != nullptr && connection->kind() == ConnectionError::Kind::BadAddress) {
        return true;
    }
    return error.message().contains(QLatin1String("Unknown Protocol"), Qt::CaseInsensitive);
}

bool runWithConnectionRetry(const std::function<void()> &attempt, BadAddressRule rule)
{
    for (int attempts = 1;; ++attempts) {
        try {
            attempt();
            return true;
        } catch (const Error &error) {
            const bool badAddress = isBadServerAddress(error);
            // This comes before the handler lookup, so GiveUpAtOnce returns false even when no
            // handler is installed.
            if (badAddress && rule == BadAddressRule::GiveUpAtOnce) {
                return false;
            }
            const auto handler = retryCurrentHandler();
            if (!handler) {
                // The bare throw passes on the original exception with its derived type.
                throw;
            }
            ConnectionProblemAnswer answer;
            if (badAddress) {
                answer = (*handler)(
                    ConnectionError(ConnectionError::Kind::BadAddress, rutaServiciosMalConfigurada()));
            } else {
                answer = (*handler)(error);
            }
            // The hundredth failure is still shown, but then Retry no longer counts and the result
            // is false.
            if (answer != ConnectionProblemAnswer::Retry || attempts >= kMaxConnectionAttempts) {
                return false;
            }
        }
    }
}

} // namespace cardo
