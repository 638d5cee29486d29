#include "appserver/sistema/demo_sistema.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"

#include <QDateTime>

namespace cardo {

void DemoSistema::llena(ServerStorage &storage, const QString &codigo)
{
    sqlExec(storage.sistema(),
            QStringLiteral("UPDATE COMPANY SET CM_DIGITO = ?, CM_ALIAS = ? WHERE CM_CODIGO = ?"),
            {QLatin1String(kDigito), codigo, codigo});
    sqlExec(storage.sistema(), QStringLiteral("UPDATE DB_INFO SET DB_DESCRIP = ? WHERE DB_CODIGO = ?"),
            {QString::fromUtf8("Base de datos de demostración"), codigo});
    // What the demo's two terminals reported on one morning.
    const struct
    {
        int folio;
        int hora;
        int empleado;
        int terminal;
        const char *mensaje;
    } bitacora[] = {{1, 7, 1, 1, "Checada registrada"},
                    {2, 8, 2, 1, "Huella no reconocida"},
                    {3, 13, 2, 2, "Comida registrada"}};
    for (const auto &b : bitacora) {
        sqlExec(
            storage.sistema(),
            QStringLiteral("INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, "
                           "WS_MENSAJE) VALUES (?, ?, ?, ?, ?, ?)"),
            {b.folio, QDateTime(QDate(2026, 3, 2), QTime(b.hora, 5)), codigo, b.empleado, b.terminal,
             QString::fromLatin1(b.mensaje)});
    }
}

void DemoSistema::subordinaGrupos(ServerStorage &storage)
{
    sqlExec(
        storage.sistema(),
        QStringLiteral("UPDATE GRUPO SET GR_PADRE = 1 WHERE GR_CODIGO <> 1 AND COALESCE(GR_PADRE, 0) = 0"));
}

} // namespace cardo
