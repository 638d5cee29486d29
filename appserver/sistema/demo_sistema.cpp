#include "appserver/sistema/demo_sistema.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"

namespace cardo {

void DemoSistema::llena(ServerStorage &storage, const QString &codigo)
{
    sqlExec(storage.sistema(),
            QStringLiteral("UPDATE COMPANY SET CM_DIGITO = ?, CM_ALIAS = ? WHERE CM_CODIGO = ?"),
            {QLatin1String(kDigito), codigo, codigo});
    sqlExec(storage.sistema(), QStringLiteral("UPDATE DB_INFO SET DB_DESCRIP = ? WHERE DB_CODIGO = ?"),
            {QString::fromUtf8("Base de datos de demostración"), codigo});
}

void DemoSistema::subordinaGrupos(ServerStorage &storage)
{
    sqlExec(
        storage.sistema(),
        QStringLiteral("UPDATE GRUPO SET GR_PADRE = 1 WHERE GR_CODIGO <> 1 AND COALESCE(GR_PADRE, 0) = 0"));
}

} // namespace cardo
