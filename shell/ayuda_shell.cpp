/*
 * Answers help requests by opening the help file at a topic: F1 caught by a filter on the
 * application, the message boxes' help handler and the help menu all end in ejecutaComandoAyuda.
 * F1 first turns the focused widget into a context number; the menu looks its action name up in a
 * fixed table of file, request and value.
 */
#include "shell/ayuda_shell.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/v_dialogo.h"
#include "session/widgets/ayuda_html.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace cardo {

AyudaShell::AyudaShell(QString archivo, QObject *parent)
    : QObject(parent)
    , m_archivo(archivo.isEmpty() ? archivoPorOmision() : std::move(archivo))
{
    VDialogo::setHelpHandler([this](int contexto) { muestraContexto(contexto); });
    qApp->installEventFilter(this);
}

AyudaShell::~AyudaShell()
{
    qApp->removeEventFilter(this);
    // The handler captured this object, so it must be taken away before the object is gone; an
    // empty function leaves no handler.
    VDialogo::setHelpHandler({});
}

QString AyudaShell::archivoPorOmision()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Cardo.chm");
}

int AyudaShell::contextoDe(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        // Zero means no context of its own, so the search climbs: a field with 0 inside a dialog
        // with 21 gives 21.
        const int contexto = contextoAyuda(w);
        if (contexto != 0) {
            return contexto;
        }
    }
    return 0;
}

void AyudaShell::muestraContexto(int contexto) const
{
    bool llamaAyuda = true;
    ejecutaComandoAyuda(m_archivo, kPeticionContexto, contexto, llamaAyuda);
}

namespace {

// The help menu's entries: the file beside the program's help file (empty: that file itself),
// the help request and its value.
struct AyudaShellMenu final
{
    const char *accion;
    const char *archivo;
    quint16 peticion;
    int dato;
};

const AyudaShellMenu kAyudaShellMenu[] = {
    {"_H_Contenido", "", kPeticionBuscador, 0},
    {"_H_NuevoCardo", "Version.chm", kPeticionBuscador, 0},
    {"_H_Glosario", "Cardo.chm", kPeticionContexto, 19},
    {"_H_UsoTeclado", "", kPeticionContexto, 21},
    {"_H_ComoUsarAyuda", "", kPeticionContexto, 20},
};

} // namespace

bool AyudaShell::muestraMenu(const QString &accion) const
{
    for (const AyudaShellMenu &m : kAyudaShellMenu) {
        if (accion != QLatin1String(m.accion)) {
            continue;
        }
        // A named file is looked for in the folder of m_archivo: with C:/App/Cardo.chm,
        // Version.chm becomes C:/App/Version.chm.
        const QString archivo =
            *m.archivo == '\0' ? m_archivo
                               : QFileInfo(m_archivo).absolutePath() + u'/' + QString::fromLatin1(m.archivo);
        bool llamaAyuda = true;
        ejecutaComandoAyuda(archivo, m.peticion, m.dato, llamaAyuda);
        return true;
    }
    return false;
}

QStringList AyudaShell::accionesMenu()
{
    QStringList nombres;
    for (const AyudaShellMenu &m : kAyudaShellMenu) {
        nombres.append(QString::fromLatin1(m.accion));
    }
    return nombres;
}

bool AyudaShell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto *tecla = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only a plain F1 is taken; Shift+F1 and the like go on to the widget.
    if (widget == nullptr || tecla->key() != Qt::Key_F1 ||
        (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    muestraContexto(contextoDe(widget));
    return true;
}

} // namespace cardo
