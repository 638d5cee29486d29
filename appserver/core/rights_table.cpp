#include "appserver/core/rights_table.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"

namespace cardo {

RightsTable::RightsTable(ServerStorage &storage)
    : m_storage(storage)
{}

void RightsTable::asignaDerecho(int grupo, const QString &empresa, int numero, int mascara)
{
    sqlExec(
        m_storage.sistema(),
        QStringLiteral(
            "INSERT INTO ACCESO (GR_CODIGO, CM_CODIGO, AX_NUMERO, AX_DERECHO) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (GR_CODIGO, CM_CODIGO, AX_NUMERO) DO UPDATE SET AX_DERECHO = excluded.AX_DERECHO"),
        {grupo, empresa, numero, mascara});
}

int RightsTable::derecho(int grupo, const QString &empresa, int numero)
{
    if (empresa.isEmpty() || !m_storage.existeEmpresa(empresa)) {
        return 0;
    }
    if (grupo == kGrupoAdministradores) {
        return kTodosLosBits;
    }
    const QVariant value = sqlScalar(
        m_storage.sistema(),
        QStringLiteral(
            "SELECT AX_DERECHO FROM ACCESO WHERE GR_CODIGO = ? AND CM_CODIGO = ? AND AX_NUMERO = ?"),
        {grupo, empresa, numero});
    return value.isValid() ? value.toInt() : 0;
}

bool RightsTable::tieneDerecho(int grupo, const QString &empresa, int numero, int mascara)
{
    if (mascara <= 0) {
        return false;
    }
    return (derecho(grupo, empresa, numero) & mascara) == mascara;
}

QHash<int, int> RightsTable::derechos(int grupo, const QString &empresa)
{
    QHash<int, int> result;
    if (empresa.isEmpty() || !m_storage.existeEmpresa(empresa) || grupo == kGrupoAdministradores) {
        return result;
    }
    QSqlQuery query = sqlExec(m_storage.sistema(),
                              QStringLiteral("SELECT AX_NUMERO, AX_DERECHO FROM ACCESO "
                                             "WHERE GR_CODIGO = ? AND CM_CODIGO = ? AND AX_DERECHO <> 0"),
                              {grupo, empresa});
    while (query.next()) {
        result.insert(query.value(0).toInt(), query.value(1).toInt());
    }
    return result;
}

bool RightsTable::accesoEmpresa(int grupo, const QString &empresa)
{
    if (empresa.isEmpty() || !m_storage.existeEmpresa(empresa)) {
        return false;
    }
    if (grupo == kGrupoAdministradores) {
        return true;
    }
    return sqlScalar(m_storage.sistema(),
                     QStringLiteral("SELECT 1 FROM ACCESO WHERE GR_CODIGO = ? AND CM_CODIGO = ? "
                                    "AND AX_DERECHO <> 0"),
                     {grupo, empresa})
        .isValid();
}

} // namespace cardo
