#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class OleVariant;
class RightsTable;
class Router;
class ServerStorage;
struct OperationCall;

// The mass enrolments of users: the employees the filters keep, each given a user from the login
// name, password, e-mail and domain formulas (145, and 218 for supervisors), and the users of a
// text file (146). Each list and run is checked against the session's rights; every password
// meets the security settings and every user made here must change it at the next login. A
// password never travels back in a list nor is written to the process log.
class EnrolamientoMasivo final
{
public:
    // The fields of a line of the enrolment file, in order (the widths of its fixed layout).
    struct CampoArchivo
    {
        const char *nombre;
        int ancho;
    };
    static const std::vector<CampoArchivo> &camposArchivo();
    // The codes of a role list ("A,B," or "A; B"): split, trimmed, empty ones left out.
    static QStringList codigosRoles(const QString &texto);
    // The text shown in the lists in place of a password.
    static QString claveOculta() { return QStringLiteral("********"); }

    // The users of a run of 145, 146 or 218 (nothing for any other process), written in one
    // transaction once every parameter passed; the log lines of the run: the counts, then each
    // employee or line left out with its reason. A refused parameter raises before any write.
    static QStringList aplica(ServerStorage &storage, const OperationCall &call, int proceso,
                              const OleVariant &valores, const OleVariant &lista);
    // The verification lists of 145 and 218 and the file check of 146, under each process's right.
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
