#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace cardo {

// The program's help: the "&Más información" button of the message boxes and F1 in any window
// of the program show the topic of their help context in the application's help file, through
// the help handler (and so through the installed help viewer). A window or control keeps its
// context in its help property (setContextoAyuda); F1 takes the context of the focused control,
// else of its nearest parent that has one, else 0.
// While an object of this class lives, the message boxes' help goes to it.
class AyudaShell final : public QObject
{
    Q_OBJECT
public:
    // archivo: the help file; empty: "Cardo.chm" in the program's folder.
    explicit AyudaShell(QString archivo = {}, QObject *parent = nullptr);
    ~AyudaShell() override;

    const QString &archivo() const { return m_archivo; }
    static QString archivoPorOmision();
    // The help context that F1 on the widget shows.
    static int contextoDe(const QWidget *widget);
    // Shows the topic of the context (the help request for a context).
    void muestraContexto(int contexto) const;
    // The entries of the help menu: contents, the changes in the program, glossary, keyboard
    // and how to use the help. False for a name that is none of them.
    bool muestraMenu(const QString &accion) const;
    static QStringList accionesMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_archivo;
};

} // namespace cardo
