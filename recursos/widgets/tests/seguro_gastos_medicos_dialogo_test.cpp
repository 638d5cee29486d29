#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/tests/recursos_test_support.h"
#include "recursos/widgets/edit_his_seguro_gastos_medicos.h"
#include "ui/data/vela_db_key_lookup.h"
#include "recursos/widgets/formas_anexos.h"
#include "recursos/widgets/grupo_radios.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace cardo {

// The medical insurance dialog against the stand-in with the catalogs module beside it, as the
// shell wires them. The demo's first active employee holds GMMCOL VIG-A (last year, "Vencida") and
// VIG-B as holder (order 1) and for his spouse (order 2); his relatives are a spouse (F), a son (M)
// and his mother; the quotation table BASICA prices by age bands.
class SeguroGastosMedicosDialogoTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        sqlExec(demo(), QStringLiteral("INSERT INTO POLIZA_MED (PM_CODIGO, PM_NUMERO, PM_DESCRIP, PM_TIPO) "
                                       "VALUES ('SINVIG', 'SV-1', 'Póliza sin vigencias', 0)"));
        empleado = cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMP_POLIZA"));
        anio = enServidor(QStringLiteral("SELECT MAX(PV_FEC_INI) FROM POLIZA_VIG WHERE PV_REFEREN = 'VIG-B'"))
                   .left(4)
                   .toInt();
        // The relatives' ages at the start of this year's validity, whatever the demo's year.
        sqlExec(demo(),
                QStringLiteral("UPDATE PARIENTE SET PA_FEC_NAC = ? WHERE CB_CODIGO = ? AND PA_RELACIO = 3"),
                {QDate(anio - 20, 9, 3), empleado});
        sqlExec(demo(),
                QStringLiteral("UPDATE PARIENTE SET PA_FEC_NAC = ? WHERE CB_CODIGO = ? AND PA_RELACIO = 4"),
                {QDate(anio - 48, 4, 12), empleado});
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        dm->contexto().dataSetCatalogos = [this](const QString &nombre) {
            return catalogos->dataSet(nombre);
        };
        dm->contexto().fechaDefault = [this] { return DateTime::encodeDate(anio, 1, 15); };
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return indice != EditHisSeguroGastosMedicos::kDerecho || (bits & bit) != 0;
        };
        instalaFormasAnexos(*dm);
        dialogo = std::make_unique<EditHisSeguroGastosMedicos>(*dm);
        // The quotation search answers BASICA, as the user's choice would.
        catalogos->cdsTablasAmortizacion().onLookupSearch = [](VelaLookupDataSet &, bool &ok, const QString &,
                                                               QString &codigo, QString &descripcion) {
            codigo = QStringLiteral("BASICA");
            descripcion = QString::fromUtf8("Plan básico 2027");
            ok = true;
        };
    }
    void TearDown() override
    {
        dialogo.reset();
        liberaFormasAnexos();
        dm.reset();
        catalogos.reset();
        RecursosEndToEndTest::TearDown();
    }

    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    VelaClientDataSet &polizas() { return dm->cdsHisSGM(); }
    // The dialog shown on the employee's row of the reference and order.
    void muestra(const char *referencia, int orden)
    {
        VelaClientDataSet &p = polizas();
        p.conectar();
        ASSERT_TRUE(p.locate(QStringLiteral("PV_REFEREN;EP_ORDEN"),
                             {OleVariant(QString::fromLatin1(referencia)), OleVariant(orden)}));
        dialogo->show();
    }
    // A new row of the dialog with the policy typed and left.
    void nuevaConPoliza(const char *codigo)
    {
        polizas().append();
        campo(polizas(), "PM_CODIGO").setAsString(QString::fromLatin1(codigo));
        dialogo->polizaSalida();
    }

    int anio = 0;
    int bits = 1 | 2 | 4 | 8 | 16 | 32;
    std::unique_ptr<DmCatalogos> catalogos;
    std::unique_ptr<EditHisSeguroGastosMedicos> dialogo;
};

// A policy with no validity warns and leaves the number empty; a policy in force takes its last
// validity with its dates (the start not before the default date), fixed cost and the next order.
TEST_F(SeguroGastosMedicosDialogoTest, policyTakesItsLastValidityOrWarnsWhenNotInForce)
{
    muestra("VIG-B", 1);
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        nuevaConPoliza("SINVIG");
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QString::fromUtf8("Seguro de Gastos Médicos"));
        EXPECT_EQ(boxes.shown().at(0).mensaje,
                  QString::fromUtf8("La Póliza : Póliza sin vigencias no está vigente a la fecha actual"));
        EXPECT_TRUE(dialogo->numeroPoliza()->text().isEmpty());
        EXPECT_EQ(dialogo->referencia()->count(), 0);
    }
    campo(polizas(), "PM_CODIGO").setAsString(QStringLiteral("GMMCOL"));
    DialogScript ninguno;
    dialogo->polizaSalida();
    EXPECT_TRUE(ninguno.shown().empty());
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("EditHisSeguroGastosMedicos"));
    EXPECT_EQ(dialogo->numeroPoliza()->text(), QStringLiteral("GM-2291-04"));
    EXPECT_EQ(dialogo->referencia()->currentText(), QStringLiteral("VIG-B"));
    EXPECT_EQ(dialogo->referencia()->count(), 2);
    EXPECT_EQ(campo(polizas(), "EP_FEC_INI").asDateTime(), DateTime::encodeDate(anio, 1, 15));
    EXPECT_EQ(campo(polizas(), "EP_FEC_FIN").asDateTime(), DateTime::encodeDate(anio, 12, 31));
    EXPECT_DOUBLE_EQ(campo(polizas(), "EP_CFIJO").asFloat(), 1980.0);
    EXPECT_EQ(campo(polizas(), "EP_ORDEN").asInteger(), 3);
    EXPECT_EQ(dialogo->total()->text(), QStringLiteral("1,980.00"));

    // The earlier validity, chosen by hand, starts on its own first day when that is later.
    dialogo->referencia()->setCurrentIndex(0);
    dialogo->referenciaElegida();
    EXPECT_EQ(campo(polizas(), "EP_FEC_FIN").asDateTime(), DateTime::encodeDate(anio - 1, 12, 31));
    EXPECT_DOUBLE_EQ(campo(polizas(), "EP_CFIJO").asFloat(), 1850.0);
    polizas().cancel();
}

// The split: the company's part follows the employee's, the employee's follows a company part typed
// and left, and OK refuses a split that does not add up to the total, keeping the row in edit.
TEST_F(SeguroGastosMedicosDialogoTest, costSplitFollowsEitherPartAndOkRefusesAWrongOne)
{
    muestra("VIG-B", 1);
    VelaClientDataSet &p = polizas();
    p.edit();
    campo(p, "EP_CFIJO").setAsFloat(200);
    campo(p, "EP_CPOLIZA").setAsFloat(800);
    campo(p, "EP_CTITULA").setAsFloat(700);
    EXPECT_EQ(dialogo->total()->text(), QStringLiteral("1,000.00"));
    EXPECT_DOUBLE_EQ(dialogo->costoEmpresa()->value(), 300.0);
    dialogo->costoEmpresa()->setValue(250);
    dialogo->costoEmpresaSalida();
    EXPECT_DOUBLE_EQ(campo(p, "EP_CTITULA").asFloat(), 750.0);

    // A fixed cost changed after the split leaves it short by 50.
    campo(p, "EP_CFIJO").setAsFloat(250);
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        dialogo->ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(
            boxes.shown().at(0).mensaje,
            QString::fromUtf8(
                "Capturar el Costo del Empleado ó Empresa para repartir el Total a Pagar de la Póliza"));
        EXPECT_EQ(p.state(), DataSetState::Edit);
    }
    dialogo->costoEmpresa()->setValue(300);
    dialogo->costoEmpresaSalida();
    DialogScript ninguno;
    dialogo->ok()->click();
    EXPECT_TRUE(ninguno.shown().empty());
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EP_CTITULA || '/' || EP_CFIJO FROM EMP_POLIZA WHERE "
                                        "PV_REFEREN = 'VIG-B' AND EP_ORDEN = 1 AND CB_CODIGO = %1")
                             .arg(empleado)),
              QStringLiteral("750.0/250.0"));
}

// A new enrolment of a relative: the relatives offered are the children and spouses; the quotation
// asks for one first, then prices the chosen relative's age at the start by sex; the dependant is
// stored with the relative's relation and folio.
TEST_F(SeguroGastosMedicosDialogoTest, dependantIsQuotedByTheRelativesAgeAndStored)
{
    muestra("VIG-B", 1);
    nuevaConPoliza("GMMCOL");
    qobject_cast<QAbstractButton *>(dialogo->asegurado()->boton(1))->click();
    EXPECT_EQ(dialogo->tipo()->itemIndex(), 1);
    ASSERT_EQ(dialogo->pariente()->count(), 2);
    EXPECT_TRUE(dialogo->pariente()->isEnabled());
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        dialogo->buscaTablaCotizacion();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).mensaje, QStringLiteral("Seleccionar Pariente"));
    }
    const struct
    {
        const char *nombre;
        double costo;
    } cases[] = {
        {"Iñaki", 7200.0},       // a man of 19 at the start: AC_CHOMBRE of 18-40
        {"María José", 14100.0}, // a woman of 47: AC_CMUJER of 41-64
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        const int i = dialogo->pariente()->findText(QString::fromUtf8(c.nombre), Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        dialogo->pariente()->setCurrentIndex(i);
        dialogo->buscaTablaCotizacion();
        EXPECT_DOUBLE_EQ(campo(polizas(), "EP_CPOLIZA").asFloat(), c.costo);
        EXPECT_EQ(dialogo->tablaElegida()->text(), QString::fromUtf8("Plan básico 2027"));
    }
    campo(polizas(), "EP_CERTIFI").setAsString(QStringLiteral("C-300"));
    campo(polizas(), "EP_CTITULA").setAsFloat(1980 + 14100);
    DialogScript ninguno;
    dialogo->ok()->click();
    EXPECT_TRUE(ninguno.shown().empty());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EP_TIPO || '/' || EP_ASEGURA || '/' || PA_RELACIO || '/' || "
                                        "PA_FOLIO || '/' || EP_CPOLIZA FROM EMP_POLIZA WHERE CB_CODIGO = %1 "
                                        "AND PV_REFEREN = 'VIG-B' AND EP_ORDEN = 3")
                             .arg(empleado)),
              QStringLiteral("1/1/4/1/14100.0"));
}

// "Vencida" is never chosen by hand and a "Vencida" row never goes back to "Activa"; "Cancelada"
// dates the cancellation and opens its page. A "Vencida" row needs bit 32 to be changed or
// deleted, in the dialog and on the server.
TEST_F(SeguroGastosMedicosDialogoTest, statusRefusalsAndExpiredPolicyRights)
{
    muestra("VIG-B", 1);
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        dialogo->status()->setValor(EditHisSeguroGastosMedicos::kStatusVencida);
        dialogo->statusElegido();
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QString::fromUtf8("Seguro Gastos Médicos"));
        EXPECT_EQ(
            boxes.shown().at(0).mensaje,
            QStringLiteral("No se puede asignar el status de Vencida, este se determina por el rango de "
                           "fechas"));
        EXPECT_EQ(dialogo->status()->valor(), EditHisSeguroGastosMedicos::kStatusActiva);
    }
    dialogo->status()->setValor(EditHisSeguroGastosMedicos::kStatusCancelada);
    dialogo->statusElegido();
    EXPECT_EQ(campo(polizas(), "EP_CAN_FEC").asDateTime(), DateTime::encodeDate(anio, 1, 15));
    EXPECT_EQ(dialogo->paginas()->currentWidget(), dialogo->paginaCancelacion());
    EXPECT_TRUE(dialogo->paginaCancelacion()->isEnabled());
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("EditHisSeguroGastosMedicos_Cancelacion"));
    dialogo->status()->setValor(EditHisSeguroGastosMedicos::kStatusActiva);
    dialogo->statusElegido();
    EXPECT_FALSE(dialogo->paginaCancelacion()->isEnabled());
    EXPECT_EQ(campo(polizas(), "EP_CAN_FEC").asDateTime(), DateTime());
    polizas().cancel();
    dialogo->hide();

    const struct
    {
        int bits;
        bool cambia;
    } cases[] = {{1 | 2 | 4 | 8, false}, {1 | 2 | 4 | 8 | 32, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bits);
        bits = c.bits;
        muestra("VIG-A", 1);
        EXPECT_EQ(dialogo->poliza()->isEnabled(), c.cambia);
        {
            DialogScript boxes;
            boxes.answer({mrOk, mrOk});
            dialogo->doEdit();
            if (!c.cambia) {
                ASSERT_EQ(boxes.shown().size(), 1U);
                EXPECT_EQ(boxes.shown().at(0).mensaje,
                          QString::fromUtf8("No Tiene Permiso Para Modificar Pólizas Vencidas"));
                EXPECT_EQ(polizas().state(), DataSetState::Browse);
                dialogo->doDelete();
                ASSERT_EQ(boxes.shown().size(), 2U);
                EXPECT_EQ(boxes.shown().at(1).mensaje,
                          QString::fromUtf8("No Tiene Permisos para Borrar Pólizas Vencidas"));
            } else {
                EXPECT_EQ(polizas().state(), DataSetState::Edit);
            }
        }
        if (c.cambia) {
            // Back to "Activa" is refused for the expired row too.
            DialogScript boxes;
            boxes.answer(mrOk);
            dialogo->status()->setValor(EditHisSeguroGastosMedicos::kStatusActiva);
            dialogo->statusElegido();
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(
                boxes.shown().at(0).mensaje,
                QStringLiteral("No se puede asignar el status de Activa, este se determina por el rango "
                               "de fechas"));
            polizas().cancel();
        }
        dialogo->hide();
    }

    // The server refuses the change too, whatever a client lets through.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), EditHisSeguroGastosMedicos::kDerecho,
                                   1 | 2 | 4 | 8);
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    dm->contexto().empresa = [] { return demoUsuario(); };
    VelaClientDataSet &p = polizas();
    p.refrescar();
    ASSERT_TRUE(p.locate(QStringLiteral("PV_REFEREN"), QStringLiteral("VIG-A")));
    p.edit();
    campo(p, "EP_CERTIFI").setAsString(QStringLiteral("C-999"));
    DialogScript boxes;
    boxes.answer({mrOk, mrOk, mrOk});
    p.post();
    p.enviar();
    QStringList mensajes;
    for (const auto &b : boxes.shown()) {
        mensajes.append(b.mensaje);
    }
    EXPECT_TRUE(
        mensajes.join(u'|').contains(QString::fromUtf8("No Tiene Permiso Para Modificar Pólizas Vencidas")))
        << mensajes.join(u'|').toStdString();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT EP_CERTIFI FROM EMP_POLIZA WHERE PV_REFEREN = 'VIG-A' AND "
                                        "CB_CODIGO = %1")
                             .arg(empleado)),
              QStringLiteral("C-104233"));
    p.cancelUpdates();
}

} // namespace cardo
