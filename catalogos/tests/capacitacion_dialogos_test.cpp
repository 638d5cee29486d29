#include "catalogos/capacitacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/capacitacion_dialogos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/tests/tablas_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/forms/base_edicion.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/memo_tabla.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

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
        auto *resumen =
            qobject_cast<MemoTabla *>(dynamic_cast<EditaTabla &>(form).control(QStringLiteral("CI_RESUMEN")));
        ASSERT_NE(resumen, nullptr);
        EXPECT_EQ(resumen->maxLength(), 255);
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("La renovación de la certificación debe ser Mayor o igual a Cero(0)"));
        EXPECT_EQ(cert.state(), DataSetState::Insert);
        EXPECT_EQ(cert.field(QStringLiteral("CI_NOMBRE")).asString(),
                  QString::fromUtf8("Operador de grúa viajera"));
        cert.field(QStringLiteral("CI_RENOVAR")).setAsInteger(0);
        d.ok()->click();
        d.cancelar()->click();
    });
    catalogos->abreEdicion(QStringLiteral("cdsCertificaciones"));
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT CI_RENOVAR FROM CERTIFIC WHERE CI_CODIGO = 'GRUA'")).toInt(),
        0);
}

} // namespace cardo

namespace cardo {

// Without programming by unit (global 228 = 0) the entry hides the group. With the certifications
// programmed by shift (global 228 = 2) an entry for some employees lists
// the shifts; ticking two and clearing the one stored writes two units and deletes one, and the
// entry switched to all employees loses its units on OK.
TEST_F(CapacitacionDialogosTest, matrizDeCertificacionesPorUnidad)
{
    EstadoCapacitacion &e = estadoCapacitacion(*catalogos);
    int unidad = 0;
    e.unidadProgramacion = [&unidad] { return unidad; };
    e.nombreUnidadProgramacion = [] { return QStringLiteral("Turno"); };
    e.matrizPorCertific = true;
    sqlExec(demo(), QStringLiteral("UPDATE CERT_PTO SET PC_LISTA = 'S' WHERE CI_CODIGO = 'MONT'"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO CER_NIVEL (CI_CODIGO, PU_CODIGO, CN_CODIGO) VALUES ('MONT', 'ALM', "
                           "'MAT')"));
    VelaLookupDataSet &cert = catalogos->cdsCertificaciones();
    cert.conectar();
    ASSERT_TRUE(cert.locate(QStringLiteral("CI_CODIGO"), OleVariant(QStringLiteral("MONT"))));
    VelaClientDataSet &matriz = catalogos->cdsMatrizCertificPuesto();
    matriz.refrescar();
    ASSERT_EQ(matriz.recordCount(), 1);
    const auto unidades = [this] {
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CN_CODIGO FROM CER_NIVEL WHERE CI_CODIGO = 'MONT' ORDER "
                                           "BY CN_CODIGO"));
        while (q.next()) {
            filas << q.value(0).toString();
        }
        return filas;
    };
    // Without programming by unit (global 228 at 0) the group is hidden and the dialog lower.
    int sinUnidad = 0;
    {
        ModalScript abre;
        abre.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditMatrizCertificacion &>(form);
            EXPECT_FALSE(d.programacion()->isVisible());
            sinUnidad = d.height();
            DialogScript salir;
            salir.answer(mrYes);
            for (int i = 0; i < 2 && d.isVisible(); ++i) {
                d.cancelar()->click();
            }
        });
        catalogos->abreEdicion(QStringLiteral("cdsMatrizCertificPuesto"));
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }
    unidad = 2;
    {
        ModalScript abre;
        abre.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditMatrizCertificacion &>(form);
            EXPECT_GT(d.height(), sinUnidad);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Puesto por Certificación"));
            EXPECT_EQ(d.fijo()->text(), QStringLiteral("MONT = Operador de montacargas certificado"));
            EXPECT_TRUE(d.programacion()->isVisible());
            EXPECT_EQ(d.programacion()->title(), QString::fromUtf8("Programación por Turno"));
            EXPECT_TRUE(d.algunos()->isChecked());
            EXPECT_TRUE(d.modificarLista()->isEnabled());
            EXPECT_EQ(d.llave()->llave(), QStringLiteral("ALM"));
            if (!qEnvironmentVariableIsEmpty("CARDO_DIALOGOS_PNG")) {
                d.grab().save(qEnvironmentVariable("CARDO_DIALOGOS_PNG") + QStringLiteral("matriz.png"));
            }
            d.modificarLista()->click();
            d.ok()->click();
            d.cancelar()->click();
        });
        abre.answer([&](QDialog &form) {
            auto &l = dynamic_cast<CatCerNivel &>(form);
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Seleccione Turno"));
            QStringList textos;
            for (int i = 0; i < l.lista()->count(); ++i) {
                QListWidgetItem *item = l.lista()->item(i);
                const QString codigo = item->text().section(u'=', 0, 0);
                textos << codigo + (item->checkState() == Qt::Checked ? QStringLiteral(" *") : QString());
                item->setCheckState(codigo == QLatin1String("VES") || codigo == QLatin1String("MIX")
                                        ? Qt::Checked
                                        : Qt::Unchecked);
            }
            EXPECT_TRUE(textos.contains(QStringLiteral("MAT *")));
            EXPECT_TRUE(textos.contains(QStringLiteral("VES")));
            if (!qEnvironmentVariableIsEmpty("CARDO_DIALOGOS_PNG")) {
                l.grab().save(qEnvironmentVariable("CARDO_DIALOGOS_PNG") + QStringLiteral("unidades.png"));
            }
            l.ok()->click();
        });
        catalogos->abreEdicion(QStringLiteral("cdsMatrizCertificPuesto"));
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }
    EXPECT_EQ(unidades(), (QStringList{QStringLiteral("MIX"), QStringLiteral("VES")}));

    ModalScript todos;
    todos.answer([&](QDialog &form) {
        auto &d = dynamic_cast<EditMatrizCertificacion &>(form);
        d.todos()->click();
        EXPECT_FALSE(d.modificarLista()->isEnabled());
        d.ok()->click();
        d.cancelar()->click();
    });
    catalogos->abreEdicion(QStringLiteral("cdsMatrizCertificPuesto"));
    EXPECT_TRUE(unidades().isEmpty());
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT PC_LISTA FROM CERT_PTO WHERE CI_CODIGO = 'MONT'"))
                  .toString(),
              QStringLiteral("N"));
}

} // namespace cardo
