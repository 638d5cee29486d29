/*
 * Checks how runWithConnectionRetry turns failures into dialog questions, repeated attempts and a
 * final true or false. The fixture installs a handler that replays scripted answers and records
 * each message shown, so the tests can compare the number of attempts with the number of
 * questions. The last test installs its own handler, which always asks for another attempt.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/connection_error.h"
#include "server_api/core/connection_retry.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace cardo {

// Scripts the connection-problem dialog: answers in turn, and what it was shown.
class ConnectionRetryTest : public ::testing::Test
{
protected:
    // Does not empty m_shown, whose size picks the next answer; a test that scripts a second run
    // must clear it first.
    void answerWith(std::vector<ConnectionProblemAnswer> answers)
    {
        m_answers = std::move(answers);
        setConnectionProblemHandler([this](const Error &error) {
            m_shown.push_back(error.message());
            // The message is already recorded, so the first problem has size 1 and takes answer 0.
            // A problem beyond the script gets GiveUp, which ends the run instead of reading past
            // the end.
            if (m_shown.size() > m_answers.size()) {
                return ConnectionProblemAnswer::GiveUp;
            }
            return m_answers[m_shown.size() - 1];
        });
    }
    // The handler captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { setConnectionProblemHandler({}); }

    std::vector<ConnectionProblemAnswer> m_answers;
    std::vector<QString> m_shown;
};

TEST_F(ConnectionRetryTest, retriesWhileTheUserAsks)
{
    using A = ConnectionProblemAnswer;
    answerWith({A::Retry, A::Retry});
    int attempts = 0;
    EXPECT_TRUE(runWithConnectionRetry(
        [&] {
            if (++attempts < 3) {
                throw ServerError(ServerError::Kind::HttpStatus, QStringLiteral("503: Service Unavailable"),
                                  503);
            }
        },
        BadAddressRule::ShowFixedText));
    // Attempts 1 and 2 throw and each is answered with Retry; attempt 3 returns, so there are
    // three attempts but two questions.
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(m_shown, (std::vector<QString>(2, QStringLiteral("503: Service Unavailable"))));

    answerWith({A::Retry, A::GiveUp});
    // With the two old messages left in, the next failure would count as the third and get GiveUp
    // instead of the scripted Retry.
    m_shown.clear();
    attempts = 0;
    EXPECT_FALSE(runWithConnectionRetry(
        [&] {
            ++attempts;
            throw ConnectionError(ConnectionError::Kind::ConnectFailed, QStringLiteral("sin conexión"));
        },
        BadAddressRule::GiveUpAtOnce));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(m_shown.size(), 2u);
}

TEST_F(ConnectionRetryTest, treatsAnUnusableAddressByTheRule)
{
    // An unusable address arrives either as a ConnectionError of kind BadAddress or as a plain
    // Error about the protocol; both must be treated alike.
    const std::function<void()> unusable[] = {
        [] {
            throw ConnectionError(ConnectionError::Kind::BadAddress,
                                  QStringLiteral("La dirección del servidor no es válida"));
        },
        [] { throw Error(QStringLiteral("Error: UNKNOWN PROTOCOL ftp")); },
    };
    for (const auto &fail : unusable) {
        answerWith({ConnectionProblemAnswer::GiveUp});
        m_shown.clear();
        EXPECT_FALSE(runWithConnectionRetry(fail, BadAddressRule::ShowFixedText));
        // The fixed text takes the place of the failure's own message.
        EXPECT_EQ(m_shown, std::vector<QString>{rutaServiciosMalConfigurada()});

        m_shown.clear();
        // The handler is still installed, so an empty m_shown proves that it was not asked.
        EXPECT_FALSE(runWithConnectionRetry(fail, BadAddressRule::GiveUpAtOnce));
        EXPECT_TRUE(m_shown.empty());
    }
    EXPECT_EQ(rutaServiciosMalConfigurada(),
              QString::fromUtf8("No está configurada correctamente la ruta de servicios CARDO API"));
}

TEST_F(ConnectionRetryTest, passesWhatNoOneCanAnswer)
{
    // No handler: the failure reaches the caller.
    EXPECT_THROW(
        runWithConnectionRetry([] { throw ServerError(ServerError::Kind::Reported, QStringLiteral("x")); },
                               BadAddressRule::ShowFixedText),
        ServerError);
    // Not a failure of the system: never shown.
    answerWith({ConnectionProblemAnswer::Retry});
    // The exception must come out even though a handler is ready to answer Retry.
    EXPECT_THROW(
        runWithConnectionRetry([] { throw std::logic_error("programa"); }, BadAddressRule::ShowFixedText),
        std::logic_error);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ConnectionRetryTest, staysBoundedWhenAlwaysAskedToRetry)
{
    setConnectionProblemHandler([](const Error &) { return ConnectionProblemAnswer::Retry; });
    int attempts = 0;
    EXPECT_FALSE(runWithConnectionRetry(
        [&] {
            ++attempts;
            throw ConnectionError(ConnectionError::Kind::Timeout, QStringLiteral("tiempo"));
        },
        BadAddressRule::ShowFixedText));
    // Only the attempt limit can end this run, and it ends with false rather than with the last
    // exception.
    EXPECT_EQ(attempts, kMaxConnectionAttempts);
}

} // namespace cardo
