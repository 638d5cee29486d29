#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// What the identity checks of the employee record find in a demo: the corporate e-mails and the
// payment accounts of the demo staff (recorded where the e-mail check across companies looks),
// and the hired candidates of a recruiting company, with their photos. Deterministic.
class DemoIdentidad final
{
public:
    // The staff's e-mails (nombre.apellido@<dominio>) and account numbers; does nothing when
    // an employee of the staff already has a corporate e-mail.
    static void llena(ServerStorage &storage, const QString &codigo);
    // The hired candidates (and one who was not hired) of a recruiting company; does nothing when
    // the company has candidates already.
    static void llenaCandidatos(ServerStorage &storage, const QString &codigo);
    // The photo of the hired candidates: a small PNG picture.
    static QByteArray fotoCandidato();
};

} // namespace cardo
