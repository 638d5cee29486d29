/*
 * Checks the training operations at two levels. The fixture tests post requests over HTTP as an
 * ordinary user and change the rights of group 2 between calls, so the same request is seen to
 * fail and then succeed. The plain tests call two static rules directly, without a server: the
 * search for cycles among course prerequisites and the choice of a column from a unit number.
 */
#include "appserver/catalogos/capacitacion_servidor.h"
#include "appserver/core/rights_table.h"
#include "appserver/recursos/capacitacion_recursos_servidor.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/vela_params.h"

namespace cardo {

class CapacitacionServidorTest : public AppserverModuleTest
{
protected:
    // The names are given by the caller because the operations do not agree on them: a session is
    // iSesion in one and Sesion in another, and an employee has three spellings.
    static RestRequest pide(std::initializer_list<std::pair<const char *, int>> enteros,
                            std::initializer_list<std::pair<const char *, const char *>> textos = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        for (const auto &[nombre, valor] : enteros) {
            request.addInteger(QLatin1String(nombre), valor);
        }
        for (const auto &[nombre, valor] : textos) {
            request.addText(QLatin1String(nombre), QString::fromLatin1(valor));
        }
        return request;
    }
};

// Every training read asks its own right of the session's group, never the request's.
TEST_F(CapacitacionServidorTest, cadaLecturaPideSuDerecho)
{
    using S = CapacitacionServidor;
    using R = CapacitacionRecursosServidor;
    // The module is part of the case because an operation name is not unique: GetHisCursos in
    // Catalogos takes a session and asks the sessions' right, while in Recursos it takes an
    // employee and asks another.
    struct
    {
        ServerModule modulo;
        const char *operacion;
        int derecho;
        RestRequest request;
    } casos[] = {
        {ServerModule::Catalogos, "GetCursos", S::kDerechoCursos, pide({})},
        {ServerModule::Catalogos, "GetMaestros", S::kDerechoMaestros, pide({})},
        {ServerModule::Catalogos, "GetAulas", S::kDerechoAulas, pide({})},
        {ServerModule::Catalogos, "GetCalendario", S::kDerechoCalendario, pide({})},
        {ServerModule::Catalogos, "GetProvCap", S::kDerechoProveedores, pide({})},
        {ServerModule::Catalogos, "GetCertificaciones", S::kDerechoCertificaciones, pide({})},
        {ServerModule::Catalogos, "GetHisCursos", S::kDerechoSesiones, pide({{"iSesion", 1}})},
        {ServerModule::Recursos, "GetInscritos", S::kDerechoSesiones, pide({{"Sesion", 1}})},
        {ServerModule::Recursos, "GetReservasSesion", S::kDerechoSesiones, pide({{"Sesion", 1}})},
        {ServerModule::Recursos, "GetHisCursos", R::kDerechoHisCursos, pide({{"EmpleadoNumero", 1}})},
        {ServerModule::Recursos, "GetKarCertificaciones", R::kDerechoKarCertificaciones,
         pide({{"iEmpleado", 1}})},
        {ServerModule::Recursos, "GetHisCertificaProg", R::kDerechoCertificacionesProg,
         pide({{"Empleado", 1}})},
        {ServerModule::Recursos, "GetAsistenciaCurso", S::kDerechoSesiones,
         pide({{"Asistencia", 0}, {"Grupo", 1}})},
    };
    const auto c = usuario();
    for (auto &k : casos) {
        SCOPED_TRACE(k.operacion);
        // Several cases share the sessions' right, so an earlier case may have granted it already.
        // Clearing it first makes the refusal independent of the order of the table.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, 0);
        EXPECT_TRUE(c->post(k.modulo, k.operacion, k.request).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, DerechoConsulta);
        const AppserverTestReply reply = c->post(k.modulo, k.operacion, k.request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
}

// The reservations of classrooms ask the reservations' right (472), not the classrooms' (473).
TEST_F(CapacitacionServidorTest, lasReservasPidenElDerechoDeReservas)
{
    const auto c = usuario();
    const QString demo = QStringLiteral("DEMO");
    // Builds a new request on each call, so the two posts differ only in the rights held at that
    // moment.
    const auto reservas = [&] {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        VelaParams p;
        p.addInteger(QStringLiteral("FolioSesion"), 0);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return c->post(ServerModule::Recursos, "GetReservas", request);
    };
    // The classrooms' entry gets every bit while the reservations' gets none; a handler that asked
    // the wrong entry would answer here instead of failing.
    server->rights().asignaDerecho(2, demo, 473, RightsTable::kTodosLosBits);
    server->rights().asignaDerecho(2, demo, 472, 0);
    EXPECT_TRUE(reservas().error()) << "the classrooms' right is not the reservations'";
    server->rights().asignaDerecho(2, demo, 472, DerechoConsulta);
    const AppserverTestReply reply = reservas();
    EXPECT_FALSE(reply.error()) << reply.body.constData();
}

// The stored chain is MON01 requires SEG01, which requires PRI01. A new pair closes a cycle when
// the course can be reached from the one it would require: for PRI01 requiring MON01, the path
// MON01, SEG01, PRI01 returns to the start, through an intermediate course. A course requiring
// itself counts as a cycle too. MON01 requiring PRI01 merely shortens an existing path, and CAL01
// is reached from nowhere, so both are allowed.
TEST(CapacitacionServidorReglas, unPrerequisitoQueCierraUnCicloSeRechaza)
{
    QMultiHash<QString, QString> requiere;
    requiere.insert(QStringLiteral("MON01"), QStringLiteral("SEG01"));
    requiere.insert(QStringLiteral("SEG01"), QStringLiteral("PRI01"));
    const struct
    {
        const char *curso, *requerido;
        bool ciclo;
    } casos[] = {{"PRI01", "MON01", true},
                 {"PRI01", "SEG01", true},
                 {"SEG01", "SEG01", true},
                 {"CAL01", "MON01", false},
                 {"MON01", "PRI01", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.curso) + " " + c.requerido);
        EXPECT_EQ(CapacitacionServidor::cicloPrerequisitos(requiere, QLatin1String(c.curso),
                                                           QLatin1String(c.requerido)),
                  c.ciclo);
    }
}

// Units 3 to 11 map to the nine level columns by subtracting 2, so 3 gives CB_NIVEL1 and 11 gives
// CB_NIVEL9. The table tests both ends of that range and the numbers just outside the valid ones,
// 0 and 12, plus a negative; these give an empty name, which a caller must handle before using it
// as a column.
TEST(CapacitacionServidorReglas, laUnidadDeProgramacionNombraUnaColumnaFija)
{
    const struct
    {
        int unidad;
        const char *columna;
    } casos[] = {{0, ""},           {1, "CB_CLASIFI"}, {2, "CB_TURNO"}, {3, "CB_NIVEL1"},
                 {11, "CB_NIVEL9"}, {12, ""},          {-1, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidad);
        EXPECT_EQ(CapacitacionRecursosServidor::columnaUnidad(c.unidad), QLatin1String(c.columna));
    }
}

} // namespace cardo
