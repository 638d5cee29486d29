/*
 * Checks the page that stores the default roles as comma-terminated codes spread over settings 223
 * and 224. Tests fill the role list first, then build the page, tick items and press OK, and
 * finally compare the stored text or the ticks shown by a second page.
 */
#include "settings/widgets/global_enrolamiento_usuarios.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

class GlobalEnrolamientoTest : public ::testing::Test
{
protected:
    void SetUp() override { derechos.todosLosDerechos(); }
    // The returned function reads the fixture's list when it is called, so it hands out whatever
    // roles the test has filled in by then.
    GlobalEnrolamientoUsuarios::Roles rolesDePrueba()
    {
        return [this] { return roles; };
    }
    static void marca(GlobalEnrolamientoUsuarios &pagina, bool marcada)
    {
        auto *lista = pagina.findChild<QListWidget *>(QStringLiteral("RolesDefault"));
        for (int i = 0; i < lista->count(); ++i) {
            lista->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Returns the full item texts, which have the form "code : name".
    static QStringList marcados(GlobalEnrolamientoUsuarios &pagina)
    {
        QStringList m;
        auto *lista = pagina.findChild<QListWidget *>(QStringLiteral("RolesDefault"));
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->checkState() == Qt::Checked) {
                m.append(lista->item(i)->text());
            }
        }
        return m;
    }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
    QList<QPair<QString, QString>> roles;
};

TEST_F(GlobalEnrolamientoTest, onlyTheStoredCodesAreChecked)
{
    // Code "A" is also the tail of the stored "BA,", so a plain substring search would tick both
    // roles. Only a match on the whole code gives the single tick expected here.
    roles = {{QStringLiteral("A"), QStringLiteral("Administrador")},
             {QStringLiteral("BA"), QStringLiteral("Bancos")}};
    memoria.sirve(223, QStringLiteral("BA,"));
    memoria.conectar();
    GlobalEnrolamientoUsuarios pagina(memoria, derechosPaginasDePrueba(derechos), rolesDePrueba());
    pagina.show();
    testing::capturaSiSePide(&pagina, QStringLiteral("AccesoSistema"));
    EXPECT_EQ(marcados(pagina), QStringList{QStringLiteral("BA : Bancos")});
}

TEST_F(GlobalEnrolamientoTest, aLongRoleListIsSplitOverTwoSettingsAndReadBack)
{
    // 60 roles of four characters: 300 characters with their commas.
    for (int i = 0; i < 60; ++i) {
        // The number is padded to three digits, giving R000 to R059, so each code has the same
        // length.
        roles.append(
            {QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Rol %1").arg(i)});
    }
    memoria.conectar();
    {
        GlobalEnrolamientoUsuarios pagina(memoria, derechosPaginasDePrueba(derechos), rolesDePrueba());
        pagina.show();
        marca(pagina, true);
        EXPECT_EQ(pagina.textoRoles().size(), 300);
        pagina.ok()->click();
        EXPECT_FALSE(pagina.isVisible());
    }
    // The 300 characters are cut at 255: 51 roles of five characters fill setting 223 and the
    // other nine take 45 characters in 224.
    EXPECT_EQ(memoria.servido(223).size(), 255);
    EXPECT_EQ(memoria.servido(224).size(), 45);
    // A second page on the same store proves that both parts are joined again on loading.
    GlobalEnrolamientoUsuarios otra(memoria, derechosPaginasDePrueba(derechos), rolesDePrueba());
    otra.show();
    EXPECT_EQ(marcados(otra).size(), 60);
}

TEST_F(GlobalEnrolamientoTest, aRoleListBeyondBothSettingsIsRefused)
{
    // 110 roles of five characters make 550, above the 510 that two settings of 255 can hold.
    for (int i = 0; i < 110; ++i) {
        roles.append(
            {QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Rol %1").arg(i)});
    }
    memoria.conectar();
    GlobalEnrolamientoUsuarios pagina(memoria, derechosPaginasDePrueba(derechos), rolesDePrueba());
    pagina.show();
    marca(pagina, true);
    DialogScript script;
    script.answer(mrOk);
    pagina.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("La lista de roles default excede de 510 caracteres"));
    EXPECT_TRUE(pagina.isVisible());
    // The length is checked before anything is sent, so a refused list leaves no half-written
    // setting.
    EXPECT_TRUE(memoria.enviados.isEmpty());
}

} // namespace cardo
