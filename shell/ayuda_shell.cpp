#include "shell/ayuda_shell.h"

#include "foundation/widgets/v_dialogo.h"
#include "session/widgets/ayuda_html.h"

#include <QApplication>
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
    VDialogo::setHelpHandler({});
}

QString AyudaShell::archivoPorOmision()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Cardo.chm");
}

int AyudaShell::contextoDe(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        for (const char *nombre : {"helpCtx", "helpContext"}) {
            const int contexto = w->property(nombre).toInt();
            if (contexto != 0) {
                return contexto;
            }
        }
    }
    return 0;
}

void AyudaShell::muestraContexto(int contexto) const
{
    bool llamaAyuda = true;
    ejecutaComandoAyuda(m_archivo, kPeticionContexto, contexto, llamaAyuda);
}

bool AyudaShell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto *tecla = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || tecla->key() != Qt::Key_F1 ||
        (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    muestraContexto(contextoDe(widget));
    return true;
}

} // namespace cardo
