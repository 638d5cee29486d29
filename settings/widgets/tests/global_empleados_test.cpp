/*
 * Checks the page of employee defaults: which organisation levels it shows, what it saves, and how
 * the state and municipality lookups constrain each other. The fixture serves the settings and
 * connects the store before a test builds the page, and controls are found by setting number
 * through their object names.
 */
#include "settings/widgets/global_empleados.h"

#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace cardo {

class GlobalEmpleadosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        derechos.todosLosDerechos();
        // Settings 13 to 15 name three levels; the later levels get no name, which is what makes
        // the page hide them.
        memoria.sirve(13, QStringLiteral("Planta"));
        memoria.sirve(14, QStringLiteral("Área"));
        memoria.sirve(15, QStringLiteral("Línea"));
        memoria.sirve(91, QStringLiteral("F"));
        memoria.sirve(5, QStringLiteral("NL"));
        memoria.sirve(247, QStringLiteral("039"));
        memoria.sirve(106, QStringLiteral("MTY"));
        memoria.conectar();
    }
    // Controls are named after their setting, so number 91 finds "Global91".
    template <class W> static W *global(QWidget &pagina, int numero)
    {
        W *w = pagina.findChild<W *>(QStringLiteral("Global%1").arg(numero));
        EXPECT_NE(w, nullptr) << numero;
        return w;
    }
    // The controls are spread over several form layouts, and labelForField gives null for a form
    // that does not hold the control, so each form is tried in turn. Null comes back if no form
    // has a label for it.
    static QLabel *etiqueta(QWidget &pagina, QWidget *control)
    {
        for (QFormLayout *f : pagina.findChildren<QFormLayout *>()) {
            if (auto *l = qobject_cast<QLabel *>(f->labelForField(control))) {
                return l;
            }
        }
        return nullptr;
    }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
};

TEST_F(GlobalEmpleadosTest, showsTheLevelsInUseAndSavesTheDefaults)
{
    GlobalEmpleados pagina(memoria, derechosPaginasDePrueba(derechos));
    pagina.show();
    testing::capturaPestanasSiSePide(&pagina, pagina.findChild<QTabWidget *>(QStringLiteral("Paginas")),
                                     QStringLiteral("Empleados"));
    EXPECT_EQ(pagina.windowTitle(), QStringLiteral("Datos Globales de Empleados"));
    EXPECT_EQ(global<VelaKeyCombo>(pagina, 91)->currentText(), QStringLiteral("Femenino"));
    EXPECT_EQ(global<VelaKeyLookup>(pagina, 106)->llave(), QStringLiteral("MTY"));
    // Level n uses control 105 + n, so level 1 is Global106 and level 3 is Global108. The check
    // uses isHidden because isVisible is also false for controls on a tab that is not in front.
    for (int nivel = 1; nivel <= 9; ++nivel) {
        SCOPED_TRACE(nivel);
        QWidget *l = global<QWidget>(pagina, 105 + nivel);
        EXPECT_EQ(!etiqueta(pagina, l)->isHidden(), nivel <= 3);
        EXPECT_EQ(!l->isHidden(), nivel <= 3);
    }
    EXPECT_EQ(etiqueta(pagina, global<QWidget>(pagina, 108))->text(), QString::fromUtf8("Línea:"));
    EXPECT_TRUE(pagina.findChild<QWidget *>(QStringLiteral("EmpleadoEspecial"))->isHidden());

    global<VelaKeyCombo>(pagina, 91)->setLlave(QStringLiteral("M"));
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(memoria.enviado(91), QStringLiteral("M"));
    // Only the edited default is sent, not the whole page.
    EXPECT_EQ(memoria.cambiosEnviados(), 1);
}

TEST_F(GlobalEmpleadosTest, theMunicipalityFollowsTheState)
{
    GlobalEmpleados pagina(memoria, derechosPaginasDePrueba(derechos));
    // Only municipality 014 has a known state here.
    pagina.setEntidadDeMunicipio([](const QString &municipio) {
        return municipio == QLatin1String("014") ? QStringLiteral("JAL") : QString();
    });
    pagina.show();
    auto *estado = global<VelaKeyLookup>(pagina, 5);
    auto *municipio = global<VelaKeyLookup>(pagina, 247);
    EXPECT_EQ(municipio->filtro(), QStringLiteral("TB_ENTIDAD = 'NL'"));
    EXPECT_EQ(municipio->llave(), QStringLiteral("039"));

    estado->setLlave(QStringLiteral("COA"));
    // The test calls the handlers itself after setting the key. Municipality 039 belonged to NL,
    // so moving to COA must both change the filter and empty the key.
    pagina.alCambiarEstado();
    pagina.reglaEstado();
    EXPECT_EQ(municipio->filtro(), QStringLiteral("TB_ENTIDAD = 'COA'"));
    EXPECT_TRUE(municipio->llave().isEmpty());

    // Now the municipality leads: 014 brings in JAL as the state, and the key must survive the
    // filter change that follows.
    municipio->setLlave(QStringLiteral("014"));
    pagina.alCambiarMunicipio();
    EXPECT_EQ(estado->llave(), QStringLiteral("JAL"));
    EXPECT_EQ(municipio->filtro(), QStringLiteral("TB_ENTIDAD = 'JAL'"));
    EXPECT_EQ(municipio->llave(), QStringLiteral("014"));

    // Without a state the filter is dropped altogether rather than comparing with an empty key.
    estado->setLlave(QString());
    pagina.reglaEstado();
    EXPECT_TRUE(municipio->filtro().isEmpty());
}

} // namespace cardo
