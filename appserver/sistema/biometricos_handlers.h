#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "server_api/catalogos/catalogos_numeros.h"

#include <QString>

#include <vector>

class QSqlDatabase;

namespace cardo {

class RightsTable;
class ServerStorage;

// The biometric registrations of the module "sistema" (tables BIO_SECUENCIA, EMP_BIO, HUELLAGTI
// and GRUPOTERM of the company's database): the next identifier to hand out, the registration of an
// employee's or an inviter's identifier with its terminal group, and the deletion of the
// fingerprints enrolled under a person.
//
// An identifier belongs to one person of the company: a registration of an identifier that
// another person holds answers false and changes nothing. Identifiers come in sequence and a freed
// one is never proposed again. Every call works in the session's company only; an inviter's
// registration or fingerprints need the inviters' right (to add or to modify; to delete, for what a
// deleted inviter left behind). The bits of that right guard a standing identity: registering an
// identifier, or changing the registration of an inviter whose row holds one, needs the bit of the
// biometric identity; deleting the fingerprints of such an inviter the bit of their deletion or that
// of the identity, whose change takes them with it. What an inviter saved without an identifier
// still has registered only follows his row, and a call that changes nothing needs no bit. The
// count of a person's fingerprints is a read: an inviter's needs the inviters' right to consult.
// The terminal groups (table GRUPOTERM) are read by any session of the company.
//
// An employee's templates are counted under the badge page's right to consult and enrolled or
// deleted under its right to modify; a deletion takes the templates of the kind it names. A
// computer that enrols keeps the templates it holds (HUELLA_COMPU): the server sends it only
// those it lacks, and forgets them all when it starts again.
class BiometricosHandlers final
{
public:
    static constexpr int kDerechoInvitadores = descriptorCatalogo(Cds::Invitadores).derecho;
    // The employee's badge and biometric page.
    static constexpr int kDerechoGafete = 770;

    static const TableCatalog &catalogo();
    // Why an employee may not take the biometric number (another employee or an inviter holds it);
    // empty when he may.
    static QString idBioDeOtraPersona(const QSqlDatabase &db, int empleado, int idBio);
    // The rows to append to the table of the module "sistema".
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
