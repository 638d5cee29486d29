#pragma once

#include <QString>

class QProcess;

namespace cardo {

// The template a report names, as the forms designer opens it: a blank name is "DEFAULT.QR2", a
// name without extension gets ".QR2" and one without folder is in the templates folder.
QString plantillaDisenador(const QString &plantilla, const QString &dirPlantillas);

// The session's data that the forms designer needs to open the company's templates.
struct SesionDisenador final
{
    QString empresa;
    int usuario = 0;
    QString clave;
};

// Starts the forms designer, the program "CardoDisena" in the program's folder, on the template:
// company, user and template go as separate arguments, so no character of a name can change them;
// the password goes on the program's standard input, never in its arguments, which other users of
// the computer can read. A template that does not exist is offered to be created (No ends here).
// Without the program: false with "No se encontró el Diseñador de Formas en "<path>"". The process
// is returned (owned by the application) so that a caller may wait for it.
bool abreDisenadorFormas(const QString &caption, const QString &carpetaPrograma,
                         const SesionDisenador &sesion, const QString &plantilla,
                         const QString &dirPlantillas, QString &error, QProcess **proceso = nullptr);

} // namespace cardo
