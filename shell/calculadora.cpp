/*
 * Looks for a known calculator program and starts it detached, through an installed starter if
 * there is one or through QProcess otherwise; both a missing program and a failed start end in an
 * error box.
 */
#include "shell/calculadora.h"

#include "foundation/widgets/vela_dialogo.h"

#include <QProcess>
#include <QStandardPaths>

namespace cardo {

namespace {

std::function<bool(const QString &)> &arrancaPrograma()
{
    static std::function<bool(const QString &)> arranca;
    return arranca;
}

} // namespace

QString buscaCalculadora(const QStringList &carpetas)
{
    static const char *const programas[] = {"gnome-calculator", "kcalc",         "galculator",
                                            "mate-calc",        "qalculate-gtk", "xcalc"};
    // The order of the table is the preference: with kcalc and xcalc both present, kcalc is
    // returned.
    for (const char *programa : programas) {
        const QString ruta = QStandardPaths::findExecutable(QString::fromLatin1(programa), carpetas);
        if (!ruta.isEmpty()) {
            return ruta;
        }
    }
    return {};
}

void abreCalculadora(const QStringList &carpetas)
{
    const QString programa = buscaCalculadora(carpetas);
    if (programa.isEmpty()) {
        dialogoError(QStringLiteral("Calculadora"),
                     QStringLiteral("No hay una calculadora instalada en este equipo."), 0);
        return;
    }
    // The starter is tested on each call, so installing an empty function brings QProcess back at
    // once.
    const bool arrancada =
        arrancaPrograma() ? arrancaPrograma()(programa) : QProcess::startDetached(programa, QStringList());
    if (!arrancada) {
        dialogoError(QStringLiteral("Calculadora"),
                     QStringLiteral("No se pudo abrir la calculadora %1.").arg(programa), 0);
    }
}

void instalaArrancaPrograma(std::function<bool(const QString &)> arranca)
{
    arrancaPrograma() = std::move(arranca);
}

} // namespace cardo
