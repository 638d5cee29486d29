#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

// Results of ejecutaProgramaEspera.
inline constexpr int kProgramaTermino = 0;   // the program ran and ended, whatever its exit code
inline constexpr int kProgramaNoInicio = -1; // the program could not be started
inline constexpr int kProgramaNoExiste = 1;  // no file exists at the program's path

// The longest wait for an outside program, unless the caller gives another.
inline constexpr int kLimiteEsperaProgramaSegundos = 15 * 60;

// Starts an outside program and waits until it ends; the wizards that read a file made by an
// outside program call it. The program is started directly with its argument list, never
// through a shell, so no argument is ever read as a command. It gets the caller's environment
// and current folder, no standard input, and the caller's standard output and error.
// A relative path is taken from the current folder, never looked up on the search path.
//
// The arguments of a process can be read by every user of the machine: never pass a password or
// a key as an argument; hand it over in a file of mode 0600 or in the environment.
//
// The wait is bounded: a program still running after limiteSegundos (at least one second) is
// stopped and an Error names it. Before returning, the pending events of the main thread are
// processed once, so that the screen catches up after the blocked wait.
int ejecutaProgramaEspera(const QString &programa, const QStringList &argumentos,
                          int limiteSegundos = kLimiteEsperaProgramaSegundos);

// As above with the arguments written as one text: items are separated by blanks, and double
// quotes keep blanks inside one item ("a b" is one item; a tripled quote stands for one quote).
// The text is only split, never given to a shell. A blank text gives no arguments.
int ejecutaProgramaEspera(const QString &programa, const QString &parametros,
                          int limiteSegundos = kLimiteEsperaProgramaSegundos);

} // namespace cardo
