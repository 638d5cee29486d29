#include "catalogos/capacitacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/tests/tablas_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/forms/base_edicion.h"

#include <QPushButton>

namespace cardo {

// The training catalogues' edit dialogs against the stand-in: each opens on its row with its
// caption, and a refused row keeps the dialog open with what the user typed.
class CapacitacionDialogosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }
};

TEST_F(CapacitacionDialogosTest, cadaDialogoAbreSobreSuRenglon)
{
    estadoCapacitacion(*catalogos).prerequisitosCurso = QStringLiteral("MON01");
    const struct
    {
        const char *dataSet;
        const char *titulo;
        const char *campo;
        const char *valor;
    } casos[] = {
        {"cdsAulas", "Aulas", "AL_NOMBRE", "Sala de juntas norte"},
        {"cdsProvCap", "Proveedores de Capacitación", "PC_NOMBRE", "Capacitación Integral del Bajío, S.C."},
        {"cdsPrerequisitosCurso", "Prerequisitos del Curso", "CP_CURSO", "SEG01"},
        {"cdsCertificaciones", "Certificaciones", "CI_NOMBRE", "Brigadista de protección civil"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataSet);
        VelaClientDataSet *ds = catalogos->dataSet(QLatin1String(c.dataSet));
        ASSERT_NE(ds, nullptr);
        ds->refrescar();
        ASSERT_FALSE(ds->isEmpty());
        ModalScript abre;
        abre.answer([&](QDialog &form) {
            auto &d = dynamic_cast<BaseEdicion &>(form);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(ds->field(QLatin1String(c.campo)).asString(), QString::fromUtf8(c.valor));
            EXPECT_NE(d.findChild<QWidget *>(QLatin1String(c.campo)), nullptr);
            testing::capturaSiSePide(&d, QLatin1String(c.dataSet));
            if (!qEnvironmentVariableIsEmpty("CARDO_DIALOGOS_PNG")) {
                d.grab().save(qEnvironmentVariable("CARDO_DIALOGOS_PNG") + QLatin1String(c.dataSet) +
                              QStringLiteral(".png"));
            }
            d.cancelar()->click();
        });
        catalogos->abreEdicion(QLatin1String(c.dataSet));
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }
}

TEST_F(CapacitacionDialogosTest, unaCertificacionRechazadaDejaElDialogoConLoCapturado)
{
    VelaLookupDataSet &cert = catalogos->cdsCertificaciones();
    cert.refrescar();
    cert.append();
    cert.field(QStringLiteral("CI_CODIGO")).setAsString(QStringLiteral("GRUA"));
    cert.field(QStringLiteral("CI_NOMBRE")).setAsString(QString::fromUtf8("Operador de grúa viajera"));
    cert.field(QStringLiteral("CI_RENOVAR")).setAsInteger(-1);
    ModalScript abre;
    DialogScript cajas;
    cajas.answer(mrOk);
    abre.answer([&](QDialog &form) {
        auto &d = dynamic_cast<BaseEdicion &>(form);
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("La renovación de la certificación debe ser Mayor o igual a Cero(0)"));
        EXPECT_EQ(cert.state(), DataSetState::Insert);
        EXPECT_EQ(cert.field(QStringLiteral("CI_NOMBRE")).asString(), QString::fromUtf8("Operador de grúa viajera"));
        cert.field(QStringLiteral("CI_RENOVAR")).setAsInteger(0);
        d.ok()->click();
        d.cancelar()->click();
    });
    catalogos->abreEdicion(QStringLiteral("cdsCertificaciones"));
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT CI_RENOVAR FROM CERTIFIC WHERE CI_CODIGO = 'GRUA'")).toInt(), 0);
}

} // namespace cardo
