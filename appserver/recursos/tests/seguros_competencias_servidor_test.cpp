/*
 * Checks that a read is refused without its right and answered with it. A table pairs each
 * operation and its request with the number of the right it asks for. The loop posts the same
 * request twice, first with that right at zero bits for group 2 and then with DerechoConsulta, so
 * the right alone explains the different outcome.
 */
#include "appserver/core/rights_table.h"
#include "appserver/recursos/competencias_empleado_servidor.h"
#include "appserver/recursos/seguros_empleado_servidor.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"

namespace cardo {

class SegurosCompetenciasServidorTest : public AppserverModuleTest
{
protected:
    // The company always goes in first; integers and texts follow under the names given, so
    // pide({}) builds a request with the company alone.
    static RestRequest pide(std::initializer_list<std::pair<const char *, int>> enteros,
                            std::initializer_list<std::pair<const char *, const char16_t *>> textos = {})
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        for (const auto &[nombre, valor] : enteros) {
            request.addInteger(QLatin1String(nombre), valor);
        }
        for (const auto &[nombre, valor] : textos) {
            request.addText(QLatin1String(nombre), valor);
        }
        return request;
    }
};

// Every read of the medical insurance and the employees' competencies asks its own right of the
// session's group.
TEST_F(SegurosCompetenciasServidorTest, eachReadAsksItsRight)
{
    RestRequest matriz = pide({});
    // The two matrix reads take a variant, each under its own name, which pide cannot add, so the
    // default variant is put in by hand.
    oleVariantToJson(matriz.addMember(QLatin1String("Params")), OleVariant(), true);
    RestRequest cursos = pide({});
    oleVariantToJson(cursos.addMember(QLatin1String("Parametros")), OleVariant(), true);
    struct
    {
        ServerModule modulo;
        const char *operacion;
        int derecho;
        RestRequest request;
    } cases[] = {
        {ServerModule::Catalogos, "GetSeguroGastosMedicos", 659, pide({}, {{"Vigencias", u""}})},
        {ServerModule::Recursos, "GetSegurosGastosMedicos", SegurosEmpleadoServidor::kDerechoPolizas,
         pide({{"Empleado", 1}})},
        {ServerModule::Recursos, "GetMaxOrden", SegurosEmpleadoServidor::kDerechoPolizas,
         pide({{"Empleado", 1}}, {{"Poliza", u"GMMCOL"}, {"Vigencia", u"VIG-B"}})},
        {ServerModule::Recursos, "GetCompetenciasEmp", CompetenciasEmpleadoServidor::kDerechoCompetencias,
         pide({{"Empleado", 1}})},
        {ServerModule::Recursos, "GetEvaluaCompEmp", CompetenciasEmpleadoServidor::kDerechoCompetencias,
         pide({{"Empleado", 1}})},
        {ServerModule::Recursos, "GetPlanCapacitacion", CompetenciasEmpleadoServidor::kDerechoPlan,
         pide({{"Empleado", 1}})},
        {ServerModule::Recursos, "GetMatrizHabilidades", CompetenciasEmpleadoServidor::kDerechoMatriz,
         matriz},
        {ServerModule::Recursos, "GetMatrizCursos", CompetenciasEmpleadoServidor::kDerechoMatrizCursos,
         cursos},
    };
    const auto c = usuario();
    for (auto &k : cases) {
        SCOPED_TRACE(k.operacion);
        // The right is set to zero explicitly because kDerechoPolizas and kDerechoCompetencias
        // appear in two cases each: the grant of the first would otherwise still hold when the
        // second expects a refusal.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, 0);
        EXPECT_TRUE(c->post(k.modulo, k.operacion, k.request).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), k.derecho, DerechoConsulta);
        const AppserverTestReply reply = c->post(k.modulo, k.operacion, k.request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
}

} // namespace cardo
