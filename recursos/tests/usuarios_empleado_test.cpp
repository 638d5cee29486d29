#include "recursos/usuarios_empleado.h"

#include "foundation/widgets/dialog_script.h"
#include "recursos/sistema_recursos.h"
#include "recursos/tests/recursos_test_support.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "session/dialogos_sesion.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace cardo {

// Message boxes that keep what they showed and answer the questions from a script (No when
// the script is empty).
class UsuariosEmpleadoTestDialogos final : public DialogosSesion
{
public:
    QStringList mostrados;
    std::deque<bool> respuestas;
    void advertencia(const QString &caption, const QString &mensaje) override { anota(caption, mensaje); }
    void informacion(const QString &caption, const QString &mensaje) override { anota(caption, mensaje); }
    void error(const QString &caption, const QString &mensaje) override { anota(caption, mensaje); }
    bool preguntaSiNo(const QString &caption, const QString &mensaje, bool, int) override
    {
        anota(caption, mensaje);
        if (respuestas.empty()) {
            return false;
        }
        const bool r = respuestas.front();
        respuestas.pop_front();
        return r;
    }

private:
    void anota(const QString &caption, const QString &mensaje) { mostrados.append(caption + u'|' + mensaje); }
};

// The user of employee 101 of the demo (user 50, "LAURA.SANCHEZ") and the module's users part,
// against the stand-in.
class UsuariosEmpleadoTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        empleado = 101;
        sqlExec(sistema(),
                QStringLiteral(
                    "INSERT INTO USUARIO (US_CODIGO, US_CORTO, US_NOMBRE, US_CAMBIA, GR_CODIGO, US_NIVEL, "
                    "US_BLOQUEA, US_ACTIVO, CM_CODIGO, CB_CODIGO, US_ES_EMP, US_A_CARDO, US_CLAVE_HASH, "
                    "US_CLAVE_SAL, US_CLAVE_ITER) VALUES (50, 'LAURA.SANCHEZ', ?, 'N', 1, 1, 'N', ?, "
                    "'DEMO', 101, 'S', 'S', '00', '00', 1)"),
                {QString::fromUtf8("Laura Sánchez Núñez"), QStringLiteral("S")});
        ContextoRecursos &c = dm->contexto();
        c.globalEntero = [this](int n) { return enteros.count(n) ? enteros.at(n) : 0; };
        c.globalBooleano = [this](int n) { return booleanos.count(n) ? booleanos.at(n) : false; };
        c.tieneDerecho = [this](int indice, int) {
            return indice != UsuariosEmpleado::kDerechoUsuarioSupervisor || derechoSupervisor;
        };
        c.infoEmpleado = [] {
            InfoEmpleado info;
            info.numero = 101;
            info.nombre = QString::fromUtf8("Sánchez Núñez, Guadalupe");
            return info;
        };
        auto servidor = std::make_unique<SistemaRecursosServidor>(*dm);
        servidor->dialogos = &dialogos;
        servidor->abreEdicionSupervisor = [this](int usuario) { edicionesSupervisor.push_back(usuario); };
        dm->setSistema(std::move(servidor));
        usuarios().dialogos = &dialogos;
        // The server's session takes its company from the first call that names it.
        APIClienteSistema::getSingleton().getUsuarioSupervisores(dm->empresa(), 1);
    }

    UsuariosEmpleado &usuarios() { return dm->usuariosEmpleado(); }
    QString usuario50()
    {
        return sqlScalar(sistema(),
                         QStringLiteral("SELECT US_ACTIVO || '|' || COALESCE(CM_CODIGO, '') || '|' || "
                                        "COALESCE(CB_CODIGO, 0) FROM USUARIO WHERE US_CODIGO = 50"))
            .toString();
    }
    void activo50(const char *activo)
    {
        sqlExec(sistema(),
                QStringLiteral("UPDATE USUARIO SET US_ACTIVO = ?, CM_CODIGO = 'DEMO', CB_CODIGO = 101 "
                               "WHERE US_CODIGO = 50"),
                {QLatin1String(activo)});
        dm->sistema()->cdsUsuarios().setDataChange();
    }

    // No box of the data-set layer is expected: one would fail the test instead of waiting.
    DialogScript cajas;
    UsuariosEmpleadoTestDialogos dialogos;
    std::map<int, int> enteros;
    std::map<int, bool> booleanos;
    bool derechoSupervisor = true;
    std::vector<int> edicionesSupervisor;
};

// A termination that the server wrote deactivates the employee's user, or unlinks it when the
// operator keeps it; without a written termination nothing is asked.
TEST_F(UsuariosEmpleadoTest, laBajaDesactivaODesligaAlUsuario)
{
    const QString pregunta =
        QString::fromUtf8("Usuario|Empleado baja está relacionado con un Usuario/Supervisor "
                          "activo, \r\n¿Desea mantenerlo activo?");
    usuarios().revisaUsuario();
    EXPECT_TRUE(dialogos.mostrados.isEmpty());
    EXPECT_EQ(usuario50(), QStringLiteral("S|DEMO|101"));

    dm->refrescoKardex().set();
    usuarios().revisaUsuario();
    EXPECT_EQ(dialogos.mostrados, QStringList{pregunta});
    EXPECT_EQ(usuario50(), QStringLiteral("N|DEMO|101"));

    activo50("S");
    dialogos.mostrados.clear();
    dialogos.respuestas = {true};
    usuarios().revisaUsuario();
    EXPECT_EQ(dialogos.mostrados, QStringList{pregunta});
    EXPECT_EQ(usuario50(), QStringLiteral("S||0"));
    EXPECT_TRUE(dm->refrescoKardex().isSet()) << "the refresh flag is the kardex refresh's to take";
}

// A leave whose send the server refuses (the user is gone) still ends the leave: the checks are
// no longer skipped and nothing stays pending for the next save.
TEST_F(UsuariosEmpleadoTest, unaBajaRechazadaNoDejaNadaPendiente)
{
    SistemaRecursos &modulo = *dm->sistema();
    modulo.conectaUsuarios();
    sqlExec(sistema(), QStringLiteral("DELETE FROM USUARIO WHERE US_CODIGO = 50"));
    dm->refrescoKardex().set();
    cajas.answer(mrOk); // the server's refusal is shown
    usuarios().revisaUsuario();
    EXPECT_FALSE(modulo.usuarioSuperBaja());
    EXPECT_EQ(modulo.cdsUsuarios().changeCount(), 0);
    EXPECT_EQ(modulo.cdsUsuarios().state(), DataSetState::Browse);
}

// A rehire gives the employee's user back as the operator decides: a plain user is activated; a
// supervisor user with areas goes through its own edit when the right and the settings allow it,
// and each other case says why.
TEST_F(UsuariosEmpleadoTest, elReingresoReactivaAlUsuario)
{
    const QString pregunta =
        QString::fromUtf8("Usuario|Empleado tiene un Usuario/Supervisor relacionado, \r\n "
                          "¿Desea mantenerlo?");
    const struct
    {
        bool mantener;
        bool areas;
        bool derecho;
        bool globales;
        const char *usuario;
        const char *mensaje;
        bool edicion;
    } casos[] = {
        {false, false, true, true, "N|DEMO|101", nullptr, false},
        {true, false, true, true, "S|DEMO|101", nullptr, false},
        {true, true, true, true, "S|DEMO|101", nullptr, true},
        {true, true, true, false, "N|DEMO|101",
         "Reingreso|No se tiene configurados correctamente los parámetros en Globales | Supervisor.", false},
        {true, true, false, true, "N|DEMO|101",
         "Error|No se cuenta con el derecho de acceso para configurar el usuario Supervisor.\r\nConsulte a "
         "su "
         "administrador.",
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario + std::string(c.mensaje ? c.mensaje : ""));
        activo50("N");
        sqlExec(demo(), QStringLiteral("DELETE FROM SUPER"));
        if (c.areas) {
            sqlExec(demo(), QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (50, 'PROD')"));
        }
        derechoSupervisor = c.derecho;
        enteros[UsuariosEmpleado::kGlobalNivelSupervisor] = c.globales ? 2 : 0;
        booleanos[UsuariosEmpleado::kGlobalEnrolaSupervisores] = c.globales;
        dialogos.mostrados.clear();
        dialogos.respuestas = {c.mantener};
        edicionesSupervisor.clear();
        usuarios().reactivarUsuario(false);
        QStringList esperados{pregunta};
        if (c.mensaje) {
            esperados.append(QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(dialogos.mostrados, esperados);
        EXPECT_EQ(usuario50(), QLatin1String(c.usuario));
        EXPECT_EQ(edicionesSupervisor, c.edicion ? std::vector<int>{50} : std::vector<int>{});
    }
}

// An employee without a user gets none unless global 215 says so: 2 asks first, and No creates
// nothing; any value but 1 and 2 asks nothing.
TEST_F(UsuariosEmpleadoTest, sinUsuarioElGlobalDecideSiSeCrea)
{
    sqlExec(sistema(), QStringLiteral("DELETE FROM USUARIO WHERE US_CODIGO = 50"));
    const int antes = sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt();
    for (const int global : {0, 3, 2}) {
        SCOPED_TRACE(global);
        enteros[UsuariosEmpleado::kGlobalAccesoEmpleado] = global;
        dialogos.mostrados.clear();
        usuarios().reactivarUsuario(false);
        EXPECT_EQ(dialogos.mostrados, global == 2 ? QStringList{QString::fromUtf8(
                                                        "Acceso a Cardo|¿ Desea darle Acceso a Cardo al "
                                                        "Empleado Sánchez Núñez, Guadalupe ?")}
                                                  : QStringList());
        EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), antes);
    }
}

} // namespace cardo
