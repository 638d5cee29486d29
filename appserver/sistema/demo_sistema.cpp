#include "appserver/sistema/demo_sistema.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/user_directory.h"
#include "appserver/demo_company.h"

#include <QSqlQuery>
#include <QStringList>

namespace cardo {

namespace {

struct DemoGrupo
{
    int codigo;
    const char *descripcion;
    bool aplicaASupervisores;
    int derechoAdicionales; // the bits on each additional-data group
};

const DemoGrupo kDemoGrupos[] = {
    {DemoSistema::kGrupoRecursosHumanos, "Recursos Humanos", false,
     DerechoConsulta | DerechoModifica | DerechoImprime},
    {DemoSistema::kGrupoNomina, "Nómina", false, DerechoConsulta | DerechoImprime},
    {DemoSistema::kGrupoSupervisores, "Supervisores", true, DerechoConsulta},
};

// A run of rights of a group: consult and print only, or every standard bit.
struct DemoDerechos
{
    int grupo;
    int desde;
    int hasta;
    bool completos;
};

// 1 to 52 the employees (records, registry and processes), 53 to 68 attendance, 69 to 111 payroll.
const DemoDerechos kDemoDerechos[] = {
    {DemoSistema::kGrupoRecursosHumanos, 1, 52, true},
    {DemoSistema::kGrupoNomina, 1, 52, false},
    {DemoSistema::kGrupoNomina, 69, 111, true},
    {DemoSistema::kGrupoSupervisores, 1, DemoCompany::kDerechosUsuario, false},
    {DemoSistema::kGrupoSupervisores, 53, 68, true},
};

int demoBitsCompletos(int numero)
{
    return DemoCompany::tipoDerecho(numero) == DemoCompany::TipoDerecho::Consulta
               ? DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica | DerechoImprime
               : DerechoConsulta;
}

bool demoHayFila(const QSqlDatabase &base, const QString &sql, std::initializer_list<QVariant> valores)
{
    return sqlScalar(base, sql, valores).isValid();
}

} // namespace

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

void DemoSistema::llenaGrupos(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase sistema = storage.sistema();
    RightsTable rights(storage);
    for (const DemoGrupo &g : kDemoGrupos) {
        if (demoHayFila(sistema, QStringLiteral("SELECT 1 FROM GRUPO WHERE GR_CODIGO = ?"), {g.codigo})) {
            continue;
        }
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE, GR_A_SUPER) VALUES (?, ?, ?, ?)"),
                {g.codigo, QString::fromUtf8(g.descripcion), RightsTable::kGrupoAdministradores,
                 g.aplicaASupervisores ? QStringLiteral("S") : QStringLiteral("N")});
        for (const DemoDerechos &d : kDemoDerechos) {
            if (d.grupo != g.codigo) {
                continue;
            }
            for (int numero = d.desde; numero <= d.hasta; ++numero) {
                const int bits =
                    d.completos ? demoBitsCompletos(numero) : DemoCompany::bitsConsultaImpresion(numero);
                if (bits != 0) {
                    rights.asignaDerecho(g.codigo, codigo, numero, bits);
                }
            }
        }
    }
}

void DemoSistema::llenaSupervisor(ServerStorage &storage, const QString &codigo, const QString &clave)
{
    const QSqlDatabase sistema = storage.sistema();
    if (!demoHayFila(sistema, QStringLiteral("SELECT 1 FROM USUARIO WHERE US_CODIGO = ?"),
                     {kUsuarioSupervisor})) {
        UserDirectory(storage).agregaUsuario({kUsuarioSupervisor, QLatin1String(kCortoSupervisor),
                                              QString::fromUtf8("Supervisor de Línea"), kGrupoSupervisores},
                                             clave);
        sqlExec(sistema,
                QStringLiteral("UPDATE USUARIO SET CM_CODIGO = ?, CB_CODIGO = ? WHERE US_CODIGO = ?"),
                {codigo, kEmpleadoSupervisor, kUsuarioSupervisor});
        sqlExec(sistema, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (?, ?)"),
                {kUsuarioSupervisor, QLatin1String(kRolSupervisor)});
    }

    const QSqlDatabase base = storage.empresa(codigo);
    SqlTransaction transaction(base);
    if (!demoHayFila(base, QStringLiteral("SELECT 1 FROM GLOBALES WHERE GL_CODIGO = ?"),
                     {kGlobalNivelSupervisores})) {
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {kGlobalNivelSupervisores, QLatin1String(kNivelSupervisores)});
    }
    for (const char *area : {"PROD", "VTAS"}) {
        if (!demoHayFila(base, QStringLiteral("SELECT 1 FROM SUPER WHERE US_CODIGO = ? AND CB_NIVEL = ?"),
                         {kUsuarioSupervisor, QLatin1String(area)})) {
            sqlExec(base, QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (?, ?)"),
                    {kUsuarioSupervisor, QLatin1String(area)});
        }
    }
    QStringList adicionales;
    QSqlQuery q =
        sqlExec(base, QStringLiteral("SELECT GX_CODIGO FROM GRUPO_AD ORDER BY GX_POSICIO, GX_CODIGO"));
    while (q.next()) {
        adicionales.append(q.value(0).toString());
    }
    q.finish();
    int llave = sqlScalar(base, QStringLiteral("SELECT COALESCE(MAX(LLAVE), 0) FROM ACCESO_AD")).toInt();
    for (const DemoGrupo &g : kDemoGrupos) {
        for (const QString &adicional : std::as_const(adicionales)) {
            if (!demoHayFila(base,
                             QStringLiteral("SELECT 1 FROM ACCESO_AD WHERE GR_CODIGO = ? AND GX_CODIGO = ?"),
                             {g.codigo, adicional})) {
                sqlExec(
                    base,
                    QStringLiteral("INSERT INTO ACCESO_AD (GR_CODIGO, GX_CODIGO, LLAVE, GX_DERECHO) VALUES "
                                   "(?, ?, ?, ?)"),
                    {g.codigo, adicional, ++llave, g.derechoAdicionales});
            }
        }
    }
    transaction.commit();
}

} // namespace cardo
