/*
 * Decides whether an employee may hold a corporate e-mail and keeps the register of who holds
 * which. The check tests the address's shape, then looks for another holder, first in the system
 * register and then in the employee table of each company that has the column. Recording only
 * rewrites the register and takes the address from whoever had it there, so the check has to come
 * first. Both sides compare addresses in lower case.
 */
#include "appserver/recursos/correo_empresarial.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

namespace cardo {

namespace {

// Who holds a corporate e-mail: the company's code and the employee's number.
struct CorreoDueno
{
    QString empresa;
    int empleado = 0;
};

// Probes with a query that can return no row, so no data is read; a StorageError counts as the
// column being absent.
bool correoTieneColumna(const QSqlDatabase &db)
{
    try {
        sqlExec(db, QStringLiteral("SELECT CB_E_INSTI FROM EMPLEADO WHERE 1 = 0"));
        return true;
    } catch (const StorageError &) {
        return false;
    }
}

std::optional<CorreoDueno> correoDueno(ServerStorage &storage, const QString &empresa, int empleado,
                                       const QString &correo)
{
    const QString clave = correo.toLower();
    QSqlQuery q =
        sqlExec(storage.sistema(),
                QStringLiteral("SELECT CM_CODIGO, CB_CODIGO FROM CORREO_EMPRESA WHERE CE_CORREO = ? "
                               "AND NOT (CM_CODIGO = ? AND CB_CODIGO = ?)"),
                {clave, empresa, empleado});
    while (q.next()) {
        // The address of an employee who was deleted since is free again.
        const QString otra = q.value(0).toString();
        // The company is tested before its database is opened, since the register may still name
        // one that is gone.
        if (storage.existeEmpresa(otra) &&
            sqlScalar(storage.empresaSoloLectura(otra),
                      QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {q.value(1).toInt()})
                .isValid()) {
            return CorreoDueno{otra, q.value(1).toInt()};
        }
    }
    for (const QString &codigo : storage.empresas()) {
        const QSqlDatabase db = storage.empresaSoloLectura(codigo);
        if (!correoTieneColumna(db)) {
            continue;
        }
        // The employee's own number is left out only in the own company; elsewhere -1 takes its
        // place. For employee 7 of company A, an employee 7 of company B with this address is
        // still a holder.
        const QVariant otro =
            sqlScalar(db,
                      QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE LOWER(TRIM(CB_E_INSTI)) = ? "
                                     "AND CB_CODIGO <> ? ORDER BY CB_CODIGO"),
                      {clave, codigo == empresa ? empleado : -1});
        if (otro.isValid()) {
            return CorreoDueno{codigo, otro.toInt()};
        }
    }
    return std::nullopt;
}

} // namespace

QString CorreoEmpresarial::rechazo(const QString &empresa, int empleado, const QString &correo) const
{
    if (correo.isEmpty()) {
        return QString();
    }
    static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (correo.size() > 255 || !forma.match(correo).hasMatch()) {
        return QString::fromUtf8("El correo empresarial %1 no es una dirección de correo válida")
            .arg(correo.left(255));
    }
    const std::optional<CorreoDueno> dueno = correoDueno(m_storage, empresa, empleado, correo);
    if (!dueno) {
        return QString();
    }
    const QString nombreEmpresa =
        sqlScalar(m_storage.sistema(), QStringLiteral("SELECT CM_NOMBRE FROM COMPANY WHERE CM_CODIGO = ?"),
                  {dueno->empresa})
            .toString();
    return QString::fromUtf8("El correo empresarial %1 ya está asignado al empleado %2 de la empresa %3 (%4)")
        .arg(correo)
        .arg(dueno->empleado)
        .arg(dueno->empresa, nombreEmpresa);
}

void CorreoEmpresarial::registra(const QString &empresa, int empleado, const QString &correo,
                                 int usuario) const
{
    const QSqlDatabase sistema = m_storage.sistema();
    // Removes both the employee's former address and any row under the new one, so that the insert
    // leaves one row per address; for an empty address the work ends here.
    sqlExec(
        sistema,
        QStringLiteral("DELETE FROM CORREO_EMPRESA WHERE (CM_CODIGO = ? AND CB_CODIGO = ?) OR CE_CORREO = ?"),
        {empresa, empleado, correo.toLower()});
    if (!correo.isEmpty()) {
        // CE_CORREO takes the lower-case form that lookups compare, CE_TEXTO the address as typed.
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO CORREO_EMPRESA (CE_CORREO, CM_CODIGO, CB_CODIGO, CE_TEXTO, US_CODIGO) "
                    "VALUES (?, ?, ?, ?, ?)"),
                {correo.toLower(), empresa, empleado, correo, usuario});
    }
}

bool CorreoEmpresarial::tieneCorreos(const QString &empresa) const
{
    return correoTieneColumna(m_storage.empresaSoloLectura(empresa));
}

} // namespace cardo
