#pragma once

#include <functional>

#include <QString>

namespace cardo {

class ServerStorage;

// What the companies screen and the database catalogue show of the demo company: its badge digit
// and alias, the description of its database's entry, the tree of its groups and a morning of
// the biometric log.
//
// Beside the administrators' group and the limited users' group, the demo has three groups below
// the administrators', each with rights of its own in the demo company and on its additional-data
// group: human resources (the employee record in full), payroll (consults the employees, works
// the payroll) and the supervisors (consult the employees, work attendance; the group applies to
// supervisors). The supervisor user SUPERVISOR belongs to the last one; it is the user of the line
// supervisor among the demo staff, has two areas of the supervisors' level in charge and shares
// the human-resources role with the limited user.
class DemoSistema final
{
public:
    static constexpr const char *kDigito = "1";
    static constexpr int kGrupoRecursosHumanos = 3;
    static constexpr int kGrupoNomina = 4;
    static constexpr int kGrupoSupervisores = 5;
    static constexpr int kUsuarioSupervisor = 3;
    static constexpr const char *kCortoSupervisor = "SUPERVISOR";
    static constexpr int kEmpleadoSupervisor = 102;
    // The org level whose codes are the supervisors' areas (the company's setting 120).
    static constexpr int kGlobalNivelSupervisores = 120;
    static constexpr const char *kNivelSupervisores = "1";
    // Supervisors are enrolled from the employees (the company's setting 288).
    static constexpr int kGlobalEnrolaSupervisores = 288;
    static constexpr const char *kRolSupervisor = "RH";

    static void llena(ServerStorage &storage, const QString &codigo);
    // Every group but the administrators' hangs from a group: the demo's from the administrators'.
    static void subordinaGrupos(ServerStorage &storage);
    // The three groups and their rights in the company (system database), inside the caller's
    // transaction; nothing when the groups are there already.
    static void llenaGrupos(ServerStorage &storage, const QString &codigo);
    // The supervisor user with its role (system database, inside the caller's transaction, after
    // llenaGrupos), and its areas, the supervisors' level and the groups' additional-data rights in
    // the company, each written only where missing.
    static void llenaSupervisor(ServerStorage &storage, const QString &codigo, const QString &clave);
    // The staff users that fill the users screen and the group map: seventeen more users (numbers
    // 4 to 20) in the limited, human-resources, payroll and supervisors' groups, the
    // payroll staff members of role "NOM" (role "RH" has the limited and the supervisor user). Each gets
    // a password of clave, which is not shown anywhere, and must change it at the first login
    // (an administrator gives it). System database, inside the caller's transaction; each user
    // only where its number is free.
    static void llenaUsuarios(ServerStorage &storage, const std::function<QString()> &clave);
    static constexpr int kUltimoUsuarioDemo = 20;
    static constexpr const char *kRolNomina = "NOM";
};

} // namespace cardo
