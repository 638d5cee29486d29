/*
 * Tests the dialog that chooses which roles receive notifications, and the settings page that
 * opens it. The dialog reaches its data through a set of functions: one lists the roles, one gives
 * the stored marks, and one receives the result. The fixture fills them with fixed data and keeps
 * what is saved in its own fields, so no server is needed. Tests change the check states directly
 * and watch how the OK button, the search and the saved marks follow.
 */
#include "settings/widgets/sist_suscripcion_roles_notificacion.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/widgets/global_notificacion_advertencia.h"
#include "settings/widgets/servidor_notificaciones.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

class RolesNotificacionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fuentes.listaRoles = [] {
            return QStringList{QStringLiteral("ADM = Administración"), QStringLiteral("NOM = Nómina central"),
                               QStringLiteral("RH = Recursos humanos"), QStringLiteral("NOR = Nómina norte")};
        };
        // Pairs of role code and "S" or "N". ADM and NOR have no pair, so the tests also cover
        // roles without a stored choice, which start unchecked.
        fuentes.suscripciones = [] {
            return QList<QPair<QString, QString>>{{QStringLiteral("NOM"), QStringLiteral("S")},
                                                  {QStringLiteral("RH"), QStringLiteral("N")}};
        };
        // Copies the result into the fixture through the captured this, so the fixture must
        // outlive the dialog.
        fuentes.graba = [this](const QStringList &lineas, const QList<bool> &activos) {
            grabadas = lineas;
            marcas = activos;
        };
        fuentes.empresa = QStringLiteral("Demo S.A.");
    }
    static QListWidget *lista(QWidget &d) { return d.findChild<QListWidget *>(QStringLiteral("Roles")); }

    SistSuscripcionRolesNotificacion::Fuentes fuentes;
    QStringList grabadas;
    QList<bool> marcas;
};

TEST_F(RolesNotificacionTest, showsTheStoredChoiceAndSavesTheNewOne)
{
    SistSuscripcionRolesNotificacion d(fuentes);
    d.show();
    testing::capturaSiSePide(&d, QStringLiteral("RolesNotificacion"));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("Empresa"))->text(), QStringLiteral("Demo S.A."));
    ASSERT_EQ(lista(d)->count(), 4);
    EXPECT_EQ(lista(d)->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(lista(d)->item(2)->checkState(), Qt::Unchecked);
    // A selection equal to the stored one leaves nothing to save.
    EXPECT_FALSE(d.ok()->isEnabled());
    lista(d)->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(d.ok()->isEnabled());
    d.ok()->click();
    EXPECT_FALSE(d.isVisible());
    // Marks line up with the role lines by position: ADM newly checked, NOM as stored, RH and NOR
    // off.
    EXPECT_EQ(grabadas.size(), 4);
    EXPECT_EQ(marcas, (QList<bool>{true, true, false, false}));
}

TEST_F(RolesNotificacionTest, okFollowsTheChecks)
{
    SistSuscripcionRolesNotificacion d(fuentes);
    d.show();
    // NOM was the only checked role; with none left OK is disabled even though the selection has
    // changed.
    lista(d)->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(d.ok()->isEnabled());
    d.findChild<QPushButton *>(QStringLiteral("PrenderTodos"))->click();
    EXPECT_TRUE(d.ok()->isEnabled());
    d.findChild<QPushButton *>(QStringLiteral("ApagarTodos"))->click();
    EXPECT_FALSE(d.ok()->isEnabled());
    EXPECT_EQ(lista(d)->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(RolesNotificacionTest, theSearchFindsEachMatchInTurnThenStartsAgain)
{
    SistSuscripcionRolesNotificacion d(fuentes);
    d.show();
    // The lower-case text matches "Nómina central" in row 1 and "Nómina norte" in row 3, so case
    // is ignored.
    d.findChild<QLineEdit *>(QStringLiteral("Busca"))->setText(QStringLiteral("nómina"));
    d.busca();
    EXPECT_EQ(lista(d)->currentRow(), 1);
    d.busca();
    EXPECT_EQ(lista(d)->currentRow(), 3);
    DialogScript script;
    script.answer({mrOk, mrOk});
    // Past the last match the dialog says there is no other, and the search after that wraps to
    // row 1.
    d.busca();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Búsqueda de Roles"));
    EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8("¡ No hay otro rol con esos datos !"));
    d.busca();
    EXPECT_EQ(lista(d)->currentRow(), 1);
    // New text with no match gets the other message, for no role at all instead of no further one.
    d.findChild<QLineEdit *>(QStringLiteral("Busca"))->setText(QStringLiteral("zzz"));
    d.busca();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].mensaje, QString::fromUtf8("¡ No hay un rol con esos datos !"));
}

// The notifications page opens the dialog from its "Roles" button.
class RolesNotificacionServidor final : public ServidorNotificaciones
{
public:
    DatosNotificacionAdvertencia getNotificacionAdvertencia() override
    {
        DatosNotificacionAdvertencia d;
        d.servidorCorreos = QStringLiteral("smtp.demo.com.mx");
        return d;
    }
    // The saving methods do nothing, as the test opens the roles dialog and never saves the page.
    void setNotificacionAdvertencia(const OleVariant &) override {}
    DatosServicioReportesCorreos getServicioReportesCorreos() override { return {}; }
    void setServicioReportesCorreos(const OleVariant &) override {}
    void grabaLimiteTemperaturaTerminales(double) override {}
    void refrescaCatalogoTerminales() override {}
};

TEST_F(RolesNotificacionTest, theNotificationsPageOpensTheDialog)
{
    GlobalesMemoriaPaginas memoria;
    memoria.sirve(314, QStringLiteral("S"));
    memoria.conectar();
    DerechosAcceso derechos;
    derechos.todosLosDerechos();
    RolesNotificacionServidor servidor;
    GlobalNotificacionAdvertencia pagina(memoria, derechosPaginasDePrueba(derechos), servidor);
    pagina.setFuentesRoles(fuentes);
    pagina.show();
    ModalScript script;
    // Closes the modal dialog so that the click below can return.
    script.answer([](QDialog &d) { d.reject(); });
    pagina.findChild<QPushButton *>(QStringLiteral("Roles"))->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0], QStringLiteral("SistSuscripcionRolesNotificacion"));
}

} // namespace cardo
