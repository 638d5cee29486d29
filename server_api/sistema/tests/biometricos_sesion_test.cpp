/*
 * Runs BiometricosSesion calls against a ModuleTestServer and compares each one's operation name
 * and JSON body. The session values come through callables, so a change between two calls must
 * show in the next body. The entries depend on their order: the second changes the company and the
 * user, and the third expects that company.
 */
#include "server_api/core/tests/module_test_server.h"
#include "server_api/sistema/biometricos_sesion.h"

#include <gtest/gtest.h>

namespace cardo {

// The company, the user and the confidentiality list go as the session holds them at each call.
TEST(BiometricosSesion, sendsTheSessionsCompanyUserAndListAtEachCall)
{
    // The callables below capture these locals by reference, so a new value reaches the const
    // object without rebuilding it.
    QString empresa = QStringLiteral("DEMO");
    int usuario = 7;
    const BiometricosSesion biometricos({.codigoEmpresa = [&empresa] { return empresa; },
                                         .usuario = [&usuario] { return usuario; },
                                         .confidencialidad = [] { return QStringLiteral("A,B"); }});
    // An empty function gives no list, yet the request still carries "Confidencialidad", with an
    // empty text.
    const BiometricosSesion sinLista({.codigoEmpresa = [] { return QStringLiteral("DEMO"); },
                                      .usuario = [] { return 3; },
                                      .confidencialidad = {}});
    ModuleTestServer server;
    server.expectGoldenRequests(
        ServerModule::Sistema,
        {{"EliminaHuellas", [&] { biometricos.eliminaHuella(10, 0, 2); },
          R"({"Empresa":"DEMO","Empleado":"10","Invitador":"0","Usuario":"7","Tipo":"2"})"},
         {"EliminaHuellas",
          [&] {
              // Changed inside the call and not before the table, so that the first entry still
              // sends DEMO and 7.
              empresa = QStringLiteral("OTRA");
              usuario = 12;
              biometricos.eliminaHuella(0, 4, 1);
          },
          R"({"Empresa":"OTRA","Empleado":"0","Invitador":"4","Usuario":"12","Tipo":"1"})"},
         {"ActualizaIdBio", [&] { biometricos.actualizaIdBio(10, 300, QStringLiteral("G1"), 0); },
          R"({"CodigoEmpresaLocal":"OTRA","Empleado":"10","Id":"300","Grupo":"G1","Invitador":"0","Confidencialidad":"A,B"})"},
         {"ActualizaIdBio", [&] { sinLista.actualizaIdBio(0, 0, QString(), 4); },
          R"({"CodigoEmpresaLocal":"DEMO","Empleado":"0","Id":"0","Grupo":"","Invitador":"4","Confidencialidad":""})"},
         {"ObtenIdBioMaximo", [&] { biometricos.obtenMaxIdBio(); }, "{}"}});
}

} // namespace cardo
