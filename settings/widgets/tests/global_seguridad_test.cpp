/*
 * Checks the page of password and session rules, which loads from and saves to a security server
 * held in memory instead of the numbered settings. Pressing OK validates the fields and then sends
 * all the rules in one array whose order the server fixes. The tests cover that order, the rules
 * the page refuses, and a write that fails.
 */
#include "settings/widgets/global_seguridad.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/servidor_seguridad.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// The security rules held in memory, with what the page sent.
class SeguridadEnMemoria final : public ServidorSeguridad
{
public:
    DatosSeguridad datos;
    // Holds one array for each accepted write; a failing write throws before it is recorded.
    QList<OleVariant> enviados;
    bool falla = false;

    DatosSeguridad getSeguridad() override { return datos; }
    void setSeguridad(const OleVariant &valores) override
    {
        if (falla) {
            throw Error(QStringLiteral("Servidor no disponible"));
        }
        enviados.append(valores);
    }
};

// The starting rules are valid as they stand, so an unedited page passes validation.
class GlobalSeguridadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        derechos.todosLosDerechos();
        seguridad.datos.passwordExpiracion = 90;
        seguridad.datos.passwordLongitud = 8;
        seguridad.datos.passwordLetras = 2;
        seguridad.datos.passwordDigitos = 2;
        seguridad.datos.passwordLog = 5;
        seguridad.datos.passwordIntentos = 3;
        seguridad.datos.inactividad = 60;
        seguridad.datos.timeOut = 15;
        seguridad.datos.usuarioTareasAutomaticas = 7;
    }
    static VelaNumero *numero(QWidget &pagina, const char *nombre)
    {
        return pagina.findChild<VelaNumero *>(QLatin1String(nombre));
    }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
    SeguridadEnMemoria seguridad;
};

TEST_F(GlobalSeguridadTest, showsAndSendsTheRulesInTheServersOrder)
{
    GlobalSeguridad pagina(memoria, derechosPaginasDePrueba(derechos), seguridad);
    pagina.show();
    testing::capturaSiSePide(&pagina, QStringLiteral("Seguridad"));
    EXPECT_EQ(numero(pagina, "eExpiracion")->valorEntero(), 90);
    EXPECT_EQ(pagina.findChild<VelaKeyLookup *>(QStringLiteral("eUsuarioTareasAutomaticas"))->valor(), 7);
    // This field edits timeOut, loaded as 15, and not inactividad, which stays at 60 in the array
    // below.
    numero(pagina, "eTiempoInactivo")->setValue(20);
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(pagina.lastAction(), 2);
    // The rules go only to the security server; the company settings stay untouched.
    EXPECT_TRUE(memoria.enviados.isEmpty());
    ASSERT_EQ(seguridad.enviados.size(), 1);
    const OleVariant &v = seguridad.enviados[0];
    // Order expected by the server: expiry, length, attempts, inactividad, timeOut, letters,
    // digits and log. The user for automatic tasks follows at position 8.
    const double esperados[] = {90, 8, 3, 60, 20, 2, 2, 5};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(v.at(i).toDouble(), esperados[i]) << i;
    }
    EXPECT_EQ(v.at(8).toInt(), 7);
}

TEST_F(GlobalSeguridadTest, refusesRulesThatCannotBeMet)
{
    // Each row breaks one rule except the last. Letters plus digits may equal the length but not
    // exceed it: 5 + 4 = 9 is refused for length 8, while 4 + 4 = 8 is accepted. A null message
    // marks the row that must save.
    const struct
    {
        int longitud;
        int letras;
        int digitos;
        int usuario;
        const char *mensaje;
    } casos[] = {
        {15, 0, 0, 7, "La Longitud Máxima De La Clave Es De 14 Caracteres"},
        {8, 5, 4, 7,
         "La Cantidad de Letras y Dígitos debe Ser Igual o Menor que Longitud Mínima de la Clave: 8"},
        {8, 4, 4, 0, "Usuario Tareas Automáticas no puede quedar vacío."},
        {8, 4, 4, 7, nullptr},
    };
    for (const auto &c : casos) {
        // Packs the row into one number for the failure log: 8, 5 and 4 give 8054.
        SCOPED_TRACE(c.longitud * 1000 + c.letras * 10 + c.digitos);
        // The server outlives each page, so earlier writes are cleared to keep the count for one
        // row.
        seguridad.enviados.clear();
        GlobalSeguridad pagina(memoria, derechosPaginasDePrueba(derechos), seguridad);
        pagina.show();
        numero(pagina, "eLimitePass")->setValue(c.longitud);
        numero(pagina, "eMinLetrasPass")->setValue(c.letras);
        numero(pagina, "eMinDigitosPass")->setValue(c.digitos);
        pagina.findChild<VelaKeyLookup *>(QStringLiteral("eUsuarioTareasAutomaticas"))->setValor(c.usuario);
        DialogScript script;
        // An answer is queued only when a message box is expected.
        if (c.mensaje != nullptr) {
            script.answer(mrOk);
        }
        pagina.ok()->click();
        EXPECT_EQ(pagina.isVisible(), c.mensaje != nullptr);
        EXPECT_EQ(seguridad.enviados.size(), c.mensaje != nullptr ? 0 : 1);
        if (c.mensaje != nullptr) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Seguridad"));
            EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        }
        // A length above the limit is corrected in the field as well as refused, so the user finds
        // 14 there after the message.
        if (c.longitud == 15) {
            EXPECT_EQ(numero(pagina, "eLimitePass")->valorEntero(), 14);
        }
    }
}

TEST_F(GlobalSeguridadTest, aWriteErrorIsShownAndThePageStaysOpen)
{
    // Here a failed write keeps the page open with lastAction still 0, so the edits are not lost
    // and the user can try again. The message joins the fixed text and the server's own on two
    // lines.
    seguridad.falla = true;
    GlobalSeguridad pagina(memoria, derechosPaginasDePrueba(derechos), seguridad);
    pagina.show();
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("Error al Escribir Valores De Seguridad\r\nServidor no disponible"));
    EXPECT_TRUE(pagina.isVisible());
    EXPECT_EQ(pagina.lastAction(), 0);
}

} // namespace cardo
