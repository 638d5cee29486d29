/*
 * Builds the demo installation when the system database has no users. creaSiFalta makes the
 * company if needed, has llenaEmpresa fill it through the demo classes of the different areas, and
 * then adds groups, rights and users in one transaction on the system database. Its first check is
 * on the users, which are committed at the end, so an interrupted run is taken up again at the
 * next call. Passwords left empty are drawn by generaClave and handed back to the caller.
 */
#include "appserver/demo_company.h"

#include "appserver/catalogos/demo_catalogos.h"
#include "appserver/consultas/demo_conteo.h"
#include "appserver/catalogos/demo_costeo.h"
#include "appserver/catalogos/demo_folios.h"
#include "appserver/catalogos/demo_conceptos.h"
#include "appserver/catalogos/demo_condiciones.h"
#include "appserver/catalogos/demo_parametros.h"
#include "appserver/catalogos/demo_puestos.h"
#include "appserver/catalogos/demo_perfiles.h"
#include "appserver/catalogos/demo_valuacion.h"
#include "appserver/catalogos/demo_competencias.h"
#include "appserver/catalogos/demo_prestaciones.h"
#include "appserver/catalogos/demo_turnos.h"
#include "appserver/catalogos/demo_razones_invitadores.h"
#include "appserver/catalogos/periodos_handlers.h"
#include "appserver/recursos/demo_capacitacion.h"
#include "appserver/nomina/demo_finiquitos.h"
#include "appserver/nomina/demo_escenarios.h"
#include "appserver/nomina/demo_nomina.h"
#include "appserver/nomina/demo_periodo_nomina.h"
#include "appserver/nomina/demo_fonacot.h"
#include "appserver/nomina/demo_polizas.h"
#include "appserver/asistencia/demo_autorizacion_prenomina.h"
#include "appserver/asistencia/demo_transferencias.h"
#include "appserver/imss/demo_imss.h"
#include "appserver/asistencia/demo_asistencia.h"
#include "appserver/asistencia/demo_autorizaciones.h"
#include "appserver/recursos/demo_herramientas.h"
#include "appserver/recursos/demo_ausencias.h"
#include "appserver/recursos/demo_historiales.h"
#include "appserver/recursos/demo_complementos.h"
#include "appserver/recursos/demo_expediente.h"
#include "appserver/recursos/demo_personales.h"
#include "appserver/recursos/demo_seguros_competencias.h"
#include "appserver/recursos/demo_prestamos.h"
#include "appserver/recursos/demo_kardex.h"
#include "appserver/recursos/demo_vacaciones.h"
#include "appserver/recursos/demo_identidad.h"
#include "appserver/sistema/demo_sistema.h"
#include "appserver/sistema/terminales_handlers.h"
#include "appserver/recursos/demo_plantilla.h"
#include "appserver/tablas/demo_tablas.h"
#include "appserver/reporteadordd/demo_reporteadordd.h"
#include "appserver/reporteadordd/demo_reportes.h"
#include "appserver/reporteadordd/demo_timbrado.h"
#include "appserver/timbrado/conciliacion_handlers.h"
#include "appserver/timbrado/timbrado_handlers.h"
#include "appserver/cafeteria/demo_cafeteria.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/login/sesion_handlers.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/user_directory.h"
#include "appserver/demo_fecha.h"
#include "appserver/login/valores_activos_handlers.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace cardo {

// Draws each character on its own from 57, which leave out I, O, l, 0 and 1, using the operating
// system's random source rather than a seeded sequence.
QString DemoCompany::generaClave()
{
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString clave;
    for (int i = 0; i < 12; ++i) {
        // bounded excludes its argument, so the index runs from 0 to 56 and stays inside the
        // alphabet.
        clave.append(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
    }
    return clave;
}

DemoCompany::TipoDerecho DemoCompany::tipoDerecho(int numero)
{
    // Alta, Baja and the other movements of the heading Registro.
    return numero >= 29 && numero <= 42 ? TipoDerecho::Accion : TipoDerecho::Consulta;
}

// Right 28 gives both bits and right 29 gives 0, which creaSiFalta reads as nothing to assign.
int DemoCompany::bitsConsultaImpresion(int numero)
{
    return tipoDerecho(numero) == TipoDerecho::Consulta ? DerechoConsulta | DerechoImprime : 0;
}

// Runs the fillers one after another on the same company, handing them the day, its year or
// neither. The day comes from the one argument, so the parts of the demo that depend on it agree
// on the date.
void DemoCompany::llenaEmpresa(ServerStorage &storage, const QString &codigo, const QDate &dia)
{
    const DemoFecha hoy(dia);
    // The payroll year, which can differ from dia.year(): for 2 January 2025 it is 2024, because
    // the first Monday of 2025 is the 6th.
    const int year = hoy.year();
    SesionHandlers::llenaDemo(storage, codigo, hoy);
    PeriodosHandlers::llenaDemo(storage, codigo, hoy);
    DemoPlantilla::llena(storage, codigo, year);
    DemoIdentidad::llena(storage, codigo);
    DemoSistema::llena(storage, codigo);
    DemoTablas::llena(storage, codigo);
    ValoresActivosHandlers::llenaDemo(storage, codigo, hoy);
    DemoCatalogos::llena(storage, codigo);
    DemoPrestaciones::llena(storage, codigo);
    DemoConceptos::llena(storage, codigo);
    DemoParametros::llena(storage, codigo);
    DemoTurnos::llena(storage, codigo, year);
    DemoRazonesInvitadores::llena(storage, codigo);
    TerminalesHandlers::llenaDemo(storage, codigo);
    DemoCosteo::llena(storage, codigo);
    DemoFolios::llena(storage, codigo);
    DemoHerramientas::llena(storage, codigo, year);
    DemoHistoriales::llena(storage, codigo, hoy);
    DemoAusencias::llena(storage, codigo, hoy);
    DemoPrestamos::llena(storage, codigo, year);
    DemoVacaciones::llena(storage, codigo, hoy);
    DemoKardex::llena(storage, codigo, hoy);
    DemoPuestos::llena(storage, codigo, year);
    DemoPerfiles::llena(storage, codigo, year);
    DemoValuacion::llena(storage, codigo, year);
    DemoCondiciones::llena(storage, codigo, year);
    DemoPersonales::llena(storage, codigo, year);
    DemoCapacitacion::llena(storage, codigo, hoy);
    DemoCompetencias::llena(storage, codigo, year);
    DemoSegurosCompetencias::llena(storage, codigo, year);
    DemoNomina::llena(storage, codigo, hoy);
    DemoAsistencia::llena(storage, codigo, hoy);
    DemoAutorizaciones::llena(storage, codigo, hoy);
    DemoAutorizaciones::llenaClasificacionesTemp(storage, codigo, hoy);
    DemoPeriodoNomina::llena(storage, codigo, hoy);
    DemoFiniquitos::llena(storage, codigo, hoy);
    DemoEscenarios::llena(storage, codigo, year);
    DemoPolizas::llena(storage, codigo, hoy);
    DemoFonacot::llena(storage, codigo, year);
    DemoTransferencias::llena(storage, codigo, hoy);
    DemoAutorizacionPrenomina::llena(storage, codigo, hoy);
    DemoImss::llena(storage, codigo, hoy);
    DemoExpediente::llena(storage, codigo);
    DemoComplementos::llena(storage, codigo, year);
    DemoConteo::llena(storage, codigo);
    DemoReporteadorDD::llena(storage, codigo);
    DemoReportes::llena(storage, codigo, year);
    DemoTimbrado::llena(storage, codigo);
    DemoCafeteria::llena(storage, codigo);
    TimbradoHandlers::llenaDemo(storage, codigo, hoy);
    ConciliacionHandlers::llenaDemo(storage, codigo, hoy);
    // Stays at the end, after the fillers, so that the open period is calculated with the rest of
    // the company's data in place.
    DemoNomina::calculaPeriodoAbierto(storage, codigo, hoy);
}

std::vector<DemoCredencial> DemoCompany::creaSiFalta(ServerStorage &storage,
                                                     const QString &claveAdministrador,
                                                     const QString &claveUsuario, const QDate &dia)
{
    // One user of any kind is enough to stop here; the empty list tells the caller that there are
    // no new passwords to show.
    if (sqlScalar(storage.sistema(), QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt() > 0) {
        return {};
    }
    const QString codigo = QString::fromLatin1(kCodigo);
    // The company may already exist while the users do not, since it is made before the
    // transaction that adds them.
    if (!storage.existeEmpresa(codigo)) {
        storage.creaEmpresa(codigo, QString::fromUtf8("Empresa de Demostración, S.A. de C.V."));
    }
    // A default QDate is invalid and selects the server's clock, whose milliseconds become a local
    // date. The first parentheses fetch the clock and the second call it.
    llenaEmpresa(storage, codigo,
                 dia.isValid() ? dia : QDateTime::fromMSecsSinceEpoch(storage.clock()()).date());
    // Groups, rights and users in one transaction: a start that dies half-way leaves no user,
    // and the next start makes the demo again.
    SqlTransaction transaction(storage.sistema());
    UserDirectory users(storage);
    // A query without a row gives an invalid QVariant, which marks the group as missing; a group
    // already there is not added again.
    const auto grupoFalta = [&](int grupo) {
        return !sqlScalar(storage.sistema(), QStringLiteral("SELECT 1 FROM GRUPO WHERE GR_CODIGO = ?"),
                          {grupo})
                    .isValid();
    };
    if (grupoFalta(RightsTable::kGrupoAdministradores)) {
        users.agregaGrupo(RightsTable::kGrupoAdministradores, QStringLiteral("Administradores"));
    }
    if (grupoFalta(kGrupoUsuarios)) {
        users.agregaGrupo(kGrupoUsuarios, QStringLiteral("Usuarios"));
    }
    DemoSistema::subordinaGrupos(storage);
    DemoSistema::llenaGrupos(storage, codigo);
    RightsTable rights(storage);
    // With the limit at 30, rights 1 to 28 get consult and print, and 29 and 30 are skipped
    // because their bits are 0.
    for (int numero = 1; numero <= kDerechosUsuario; ++numero) {
        if (const int bits = bitsConsultaImpresion(numero); bits != 0) {
            rights.asignaDerecho(kGrupoUsuarios, codigo, numero, bits);
        }
    }

    // The passwords are settled before the users are added, because the same text goes both to
    // agregaUsuario and into the returned list.
    const DemoCredencial admin{QStringLiteral("ADMIN"),
                               claveAdministrador.isEmpty() ? generaClave() : claveAdministrador};
    const DemoCredencial usuario{QStringLiteral("USUARIO"),
                                 claveUsuario.isEmpty() ? generaClave() : claveUsuario};
    users.agregaUsuario({2, usuario.usuario, QStringLiteral("Usuario de Demostración"), kGrupoUsuarios},
                        usuario.clave);
    users.agregaUsuario(
        {1, admin.usuario, QStringLiteral("Administrador"), RightsTable::kGrupoAdministradores}, admin.clave);
    // No argument exists for this password, so it is a new one whenever the demo is made.
    const DemoCredencial supervisor{QLatin1String(DemoSistema::kCortoSupervisor), generaClave()};
    DemoSistema::llenaSupervisor(storage, codigo, supervisor.clave);
    // Takes the generator itself rather than a finished password, so new ones can be drawn as
    // users are added.
    DemoSistema::llenaUsuarios(storage, [] { return generaClave(); });
    // Committed before the credentials are returned, so the caller is not given passwords of users
    // that failed to be saved.
    transaction.commit();
    return {admin, usuario, supervisor};
}

} // namespace cardo
