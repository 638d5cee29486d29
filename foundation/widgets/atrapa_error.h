#pragma once

#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace cardo {

// The edge of the event loop for a button's, an action's or a menu's slot. The program's failure
// that the work raises stops there: a cardo::Error is shown in an error box with its own message,
// any other std::exception as an unexpected failure followed by its text, and SilentAbort ends the
// work without a box; none of them goes on into Qt's signal code. A std::logic_error is a fault of
// the program, not a failure to show: it goes on to the application's last net, and so the test
// seams of the dialogs, which raise it when a script runs out, reach their test. Main thread only.
// Answers whether the work ended without a failure.
bool atrapaError(const QString &caption, const std::function<void()> &trabajo);

// The caption of the boxes of a widget's slots: the title of the widget or of its nearest parent
// that has one (the screen in its tab, the dialog); empty when none has.
QString captionDeForma(const QWidget *widget);

// A slot for connect() that runs the work through atrapaError, its boxes captioned with
// captionDeForma(widget) as it is when the slot runs. The signal's arguments are not passed on.
//
//     connect(boton, &QPushButton::clicked, this, enSlot(this, [this] { graba(); }));
template <class Trabajo> auto enSlot(const QWidget *widget, Trabajo trabajo)
{
    return [widget, trabajo = std::move(trabajo)]() mutable {
        atrapaError(captionDeForma(widget), [&trabajo] { trabajo(); });
    };
}

} // namespace cardo
