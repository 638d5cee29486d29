#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

// Runs a program the user names (a clock-polling program) and waits for it, without a shell: the
// parameters text becomes an argument list (blanks separate, double quotes group, nothing else is
// interpreted, so ";", "|", "$" or "*" reach the program as typed), the program gets a bounded
// time and is killed when it passes it. Used by the wizards that run a program before their
// process (the clock poll).
class EjecutaPrograma final
{
public:
    // How long the program may run by default: ten minutes.
    static constexpr int kLimiteMs = 10 * 60 * 1000;

    // The arguments that a parameters text gives.
    static QStringList argumentos(const QString &parametros);
    // Runs programa with the parameters and then requires archivo to exist; empty when all went
    // well, else the message to show: "El programa: <folder>/<name> no fué encontrado", "Error al
    // ejecutar el programa: <program>" with the reason on the next line (it could not start,
    // crashed, ended with a code other than 0 or ran past the limit), or "Archivo <file> no fué
    // creado".
    static QString ejecuta(const QString &programa, const QString &parametros, const QString &archivo,
                           int limiteMs = kLimiteMs);
};

} // namespace cardo
