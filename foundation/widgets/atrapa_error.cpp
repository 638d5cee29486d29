/*
 * Runs a slot's work and turns its exceptions into a message box and a false result, and finds the
 * caption for that box by climbing the parents.
 */
#include "foundation/widgets/atrapa_error.h"

#include "foundation/error.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QWidget>

#include <exception>
#include <stdexcept>

namespace cardo {

bool atrapaError(const QString &caption, const std::function<void()> &trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const SilentAbort &) {
    } catch (const std::logic_error &) {
        // This handler must stay ahead of the std::exception one, which would otherwise catch
        // logic errors and show them.
        throw;
    } catch (const Error &e) {
        dialogoError(caption, e.message(), 0);
    } catch (const std::exception &e) {
        dialogoExcepcion(caption, QStringLiteral("¡ Se Encontró un Error !"), e, 0);
    }
    return false;
}

QString captionDeForma(const QWidget *widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->windowTitle().isEmpty()) {
            return widget->windowTitle();
        }
    }
    return QString();
}

} // namespace cardo
