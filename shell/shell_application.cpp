#include "shell/shell_application.h"

#include "shell/cardo_shell.h"

#include <stdexcept>

namespace cardo {

ShellApplication::ShellApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("CARDO"));
    setApplicationDisplayName(QStringLiteral("CARDO"));
}

bool ShellApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::logic_error &) {
        // The test seams of the dialogs raise these when a script runs out; they must reach the test.
        throw;
    } catch (const std::exception &error) {
        CardoShell::manejaExcepcion(error);
    }
    return false;
}

} // namespace cardo
