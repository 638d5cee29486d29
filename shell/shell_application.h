#pragma once

#include <QApplication>

namespace cardo {

// The program's application object: an exception that reaches the event loop is shown by the
// application-wide error box and the program goes on.
class ShellApplication final : public QApplication
{
    Q_OBJECT
public:
    ShellApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace cardo
