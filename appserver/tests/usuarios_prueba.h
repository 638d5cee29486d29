#pragma once

#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/demo_company.h"

#include <QSqlDatabase>
#include <QString>

namespace cardo {

// The users and groups the system tests work on, in place of the demo's: ADMIN (user 1) in the
// administrators' group and USUARIO (user 2) in the limited group 2 below it, with the roles and
// rights they have in the demo. Every other user and group is taken out with its rights, roles
// and sessions, and so are the areas, lists and additional-data rights that each company keeps
// for them; a company's supervisors' level is left unset. A new user or group then takes number 3.
inline void siembraUsuariosDePrueba(ServerStorage &storage)
{
    static const char *const kListasUsuario[] = {"SUPER", "SUP_AREA", "SUP_CCOSTO", "SUP_SUPER"};
    const QString usuarios = QStringLiteral("(1, 2)");
    const QString grupos =
        QStringLiteral("(%1, %2)").arg(RightsTable::kGrupoAdministradores).arg(DemoCompany::kGrupoUsuarios);
    for (const QString &empresa : storage.empresas()) {
        const QSqlDatabase base = storage.empresa(empresa);
        SqlTransaction transaction(base);
        for (const char *lista : kListasUsuario) {
            sqlExec(base, QStringLiteral("DELETE FROM %1 WHERE US_CODIGO NOT IN %2")
                              .arg(QLatin1String(lista), usuarios));
        }
        sqlExec(base, QStringLiteral("DELETE FROM ACCESO_AD WHERE GR_CODIGO NOT IN ") + grupos);
        sqlExec(base, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 120"));
        transaction.commit();
    }
    const QSqlDatabase sistema = storage.sistema();
    SqlTransaction transaction(sistema);
    sqlExec(sistema, QStringLiteral("DELETE FROM USER_ROL WHERE US_CODIGO NOT IN ") + usuarios);
    sqlExec(sistema, QStringLiteral("DELETE FROM SESION WHERE US_CODIGO NOT IN ") + usuarios);
    sqlExec(sistema, QStringLiteral("DELETE FROM USUARIO WHERE US_CODIGO NOT IN ") + usuarios);
    sqlExec(sistema, QStringLiteral("DELETE FROM ACCESO WHERE GR_CODIGO NOT IN ") + grupos);
    sqlExec(sistema, QStringLiteral("DELETE FROM GRUPO WHERE GR_CODIGO NOT IN ") + grupos);
    transaction.commit();
}

} // namespace cardo
