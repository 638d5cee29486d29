#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/widgets/edita_seguros_gastos_medicos.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "ui/core/modal_script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace cardo {

// The company's medical insurance policies against the stand-in: the demo's GMMCOL with validities
// VIG-A (last year, one holder) and VIG-B (this year, a holder and a dependant), GMMDIR and GMENOR.
class SegurosGastosMedicosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        cc.tieneDerecho = [](int, int) { return true; };
        cc.fechaDefault = [] { return DateTime::encodeDate(2025, 3, 1); };
        catalogos = std::make_unique<DmCatalogos>(std::move(cc));
        instalaEdicionCatalogos(*catalogos);
        polizas().conectar();
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    VelaLookupDataSet &polizas() { return catalogos->cdsSegGastosMed(); }
    VelaLookupDataSet &vigencias() { return catalogos->cdsVigenciasSGM(); }
    static Field &campo(ClientDataSet &d, const char *nombre) { return d.field(QString::fromLatin1(nombre)); }
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    static QString mensajeAlGrabar(ClientDataSet &d)
    {
        try {
            d.post();
        } catch (const DataSetError &e) {
            return e.message();
        }
        return QString();
    }
};

// A new policy and its new validity (a year from the default date) go in one OK; the policy's
// and the validity's checks refuse with their messages and keep what was typed.
TEST_F(SegurosGastosMedicosTest, aPolicyWithItsValidityIsSavedAndBadInputIsRefused)
{
    polizas().append();
    EXPECT_EQ(campo(polizas(), "PM_TIPO").asInteger(), 0);
    campo(polizas(), "PM_CODIGO").setAsString(QStringLiteral("GMMNUE"));
    EXPECT_EQ(mensajeAlGrabar(polizas()), QString::fromUtf8("No. Póliza No Puede Quedar Vacío"));
    campo(polizas(), "PM_NUMERO").setAsString(QStringLiteral("GM-3001"));
    EXPECT_EQ(mensajeAlGrabar(polizas()), QString::fromUtf8("Descripción No Puede Quedar Vacía"));
    EXPECT_EQ(polizas().state(), DataSetState::Insert);
    EXPECT_EQ(campo(polizas(), "PM_NUMERO").asString(), QStringLiteral("GM-3001"));
    campo(polizas(), "PM_DESCRIP").setAsString(QString::fromUtf8("Póliza de prueba"));
    polizas().post();

    vigencias().append();
    EXPECT_EQ(campo(vigencias(), "PM_CODIGO").asString(), QStringLiteral("GMMNUE"));
    EXPECT_EQ(campo(vigencias(), "PV_FEC_INI").asDateTime().toQDate(), QDate(2025, 3, 1));
    EXPECT_EQ(campo(vigencias(), "PV_FEC_FIN").asDateTime().toQDate(), QDate(2026, 3, 1));
    const struct
    {
        const char *referencia;
        DateTime inicio;
        DateTime fin;
        const char *mensaje;
    } casos[] = {
        {"", DateTime::encodeDate(2025, 3, 1), DateTime::encodeDate(2026, 3, 1),
         "Referencia No Puede Quedar Vacía"},
        {"R1", DateTime::encodeDate(2025, 3, 1), DateTime::encodeDate(2025, 3, 1),
         "La Fecha Final de Vigencia debe ser Mayor a la Inicial"},
        {"R1", DateTime(), DateTime(), "La Fecha Final de Vigencia debe ser Mayor a la Inicial"},
        {"R1", DateTime(), DateTime::encodeDate(2025, 3, 1), "La Fecha Inicial es Obligatoria"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        campo(vigencias(), "PV_REFEREN").setAsString(QString::fromLatin1(c.referencia));
        campo(vigencias(), "PV_FEC_INI").setAsDateTime(c.inicio);
        campo(vigencias(), "PV_FEC_FIN").setAsDateTime(c.fin);
        EXPECT_EQ(mensajeAlGrabar(vigencias()), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(vigencias().state(), DataSetState::Insert);
        EXPECT_EQ(campo(vigencias(), "PV_REFEREN").asString(), QString::fromLatin1(c.referencia));
    }
    campo(vigencias(), "PV_REFEREN").setAsString(QStringLiteral("V2025"));
    campo(vigencias(), "PV_FEC_INI").setAsDateTime(DateTime::encodeDate(2025, 3, 1));
    campo(vigencias(), "PV_FEC_FIN").setAsDateTime(DateTime::encodeDate(2026, 2, 28));
    campo(vigencias(), "PV_CFIJO").setAsFloat(1500);
    vigencias().post();
    EXPECT_EQ(polizas().state(), DataSetState::Edit);
    polizas().enviar();
    EXPECT_EQ(polizas().changeCount(), 0);
    EXPECT_EQ(vigencias().changeCount(), 0);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PM_NUMERO || '|' || PM_DESCRIP FROM POLIZA_MED WHERE PM_CODIGO = "
                                  "'GMMNUE'")),
        QString::fromUtf8("GM-3001|Póliza de prueba"));
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PV_REFEREN || '|' || PV_FEC_INI || '|' || PV_FEC_FIN || '|' || "
                                  "PV_CFIJO FROM POLIZA_VIG WHERE PM_CODIGO = 'GMMNUE'")),
        QStringLiteral("V2025|2025-03-01|2026-02-28|1500.0"));
}

// The validities carry the counts of the employee policies that name them: one with holders is
// not deleted; a policy that employee policies use comes back with its own message; the
// validities of a policy that the server refused are not sent.
TEST_F(SegurosGastosMedicosTest, policiesAndValiditiesInUseStay)
{
    ASSERT_TRUE(
        vigencias().locate(QStringLiteral("PM_CODIGO;PV_REFEREN"),
                           {OleVariant(QStringLiteral("GMMCOL")), OleVariant(QStringLiteral("VIG-B"))}));
    EXPECT_EQ(campo(vigencias(), "PV_STITULA").asInteger(), 1);
    EXPECT_EQ(campo(vigencias(), "PV_SDEPEND").asInteger(), 1);
    try {
        vigencias().deleteRecord();
        ADD_FAILURE() << "deleted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("No se Puede Borrar Vigencia, Existen Pólizas Asignadas."));
    }

    DialogScript cajas;
    cajas.answer(mrOk);
    ASSERT_TRUE(polizas().locate(QStringLiteral("PM_CODIGO"), OleVariant(QStringLiteral("GMMCOL"))));
    polizas().deleteRecord();
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Error al Borrar"));
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8("No se Puede Borrar Póliza: GMMCOL : Gastos médicos mayores colectiva Tiene "
                                "Asignadas Pólizas de Empleado"));
    EXPECT_TRUE(polizas().locate(QStringLiteral("PM_CODIGO"), OleVariant(QStringLiteral("GMMCOL"))));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM POLIZA_VIG WHERE PM_CODIGO = 'GMMCOL'")),
              QStringLiteral("2"));

    // A policy whose code another user saved meanwhile, with a validity: the server refuses the
    // policy, and the validity waits instead of landing on the other user's policy.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO POLIZA_MED (PM_CODIGO, PM_NUMERO, PM_DESCRIP, PM_TIPO) VALUES "
                           "('GMMOTR', 'O-1', 'Otra', 2)"));
    cajas.answer(mrOk);
    polizas().append();
    campo(polizas(), "PM_CODIGO").setAsString(QStringLiteral("GMMOTR"));
    campo(polizas(), "PM_NUMERO").setAsString(QStringLiteral("X-1"));
    campo(polizas(), "PM_DESCRIP").setAsString(QStringLiteral("Repetida"));
    polizas().post();
    vigencias().append();
    campo(vigencias(), "PV_REFEREN").setAsString(QStringLiteral("AJENA"));
    vigencias().post();
    polizas().enviar();
    EXPECT_GT(polizas().changeCount(), 0);
    EXPECT_GT(vigencias().changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM POLIZA_VIG WHERE PV_REFEREN = 'AJENA'")),
              QStringLiteral("0"));
    vigencias().cancelUpdates();
    polizas().cancelUpdates();
}

// The policy dialog opens on its validities; its add button opens the validity's dialog on a new
// row with the policy's number and kind above, whose OK only posts.
TEST_F(SegurosGastosMedicosTest, thePolicyDialogEditsItsValidities)
{
    ASSERT_TRUE(polizas().locate(QStringLiteral("PM_CODIGO"), OleVariant(QStringLiteral("GMMDIR"))));
    // The policy's dialog first, then the validity's dialog that its add button opens.
    ModalScript forms;
    forms.answer([this](QDialog &form) {
        auto *d = qobject_cast<EditSeguroGastosMedicos *>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pageControl()->tabText(d->pageControl()->currentIndex()), QStringLiteral("Vigencias"));
        EXPECT_EQ(vigencias().recordCount(), 1);
        tablasCaptura(d, QStringLiteral("edita_seguro_vigencias"));
        d->pageControl()->setCurrentWidget(d->datos());
        tablasCaptura(d, QStringLiteral("edita_seguro_generales"));
        d->bbAgregar()->click();
        EXPECT_EQ(vigencias().state(), DataSetState::Browse);
        EXPECT_EQ(vigencias().recordCount(), 2);
        EXPECT_EQ(campo(vigencias(), "PV_REFEREN").asString(), QStringLiteral("VIG-C"));
        d->ok()->click();
        if (d->isVisible()) {
            d->cancelar()->click();
        }
    });
    forms.answer([this](QDialog &v) {
        auto *e = qobject_cast<EditCatVigenciasSGM *>(&v);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->findChild<QLineEdit *>(QStringLiteral("PM_NUMERO"))->text(),
                  QStringLiteral("GM-2291-07"));
        EXPECT_EQ(e->findChild<QLineEdit *>(QStringLiteral("PM_TIPO"))->text(),
                  QStringLiteral("Gastos Medicos Mayores"));
        tablasCaptura(e, QStringLiteral("edita_vigencia_sgm"));
        campo(vigencias(), "PV_REFEREN").setAsString(QStringLiteral("VIG-C"));
        e->ok()->click();
        if (e->isVisible()) {
            e->cancelar()->click();
        }
    });
    polizas().modificar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM POLIZA_VIG WHERE PM_CODIGO = 'GMMDIR'")),
              QStringLiteral("2"));
}

// The stand-in checks each validity it is sent by itself, whatever the client checked: a blank
// reference, an end not after the start, a policy that does not exist, a repeated reference and the
// deletion of a validity that employee policies name are refused, each with its message and nothing
// written; a good row of the same delta is saved beside them.
TEST_F(SegurosGastosMedicosTest, theServerRefusesBadValiditiesItself)
{
    // A plain copy of the validities, with none of the client's checks.
    ClientDataSet d;
    d.setData(vigencias().data());
    const auto agrega = [&d](const char *poliza, const char *referencia, QDate inicio, QDate fin) {
        d.append();
        campo(d, "PM_CODIGO").setAsString(QString::fromLatin1(poliza));
        campo(d, "PV_REFEREN").setAsString(QString::fromLatin1(referencia));
        campo(d, "PV_FEC_INI").setAsDateTime(DateTime::fromQDate(inicio));
        campo(d, "PV_FEC_FIN").setAsDateTime(DateTime::fromQDate(fin));
        d.post();
    };
    agrega("GMMDIR", "  ", QDate(2027, 1, 1), QDate(2027, 12, 31));
    agrega("GMMDIR", "AL-REVES", QDate(2027, 12, 31), QDate(2027, 1, 1));
    agrega("GMMDIR", "MISMO-DIA", QDate(2027, 6, 1), QDate(2027, 6, 1));
    agrega("NOEXIS", "HUERFANA", QDate(2027, 1, 1), QDate(2027, 12, 31));
    agrega("GMMCOL", "VIG-A", QDate(2030, 1, 1), QDate(2030, 12, 31));
    agrega("GMMDIR", "BUENA", QDate(2027, 1, 1), QDate(2027, 12, 31));
    ASSERT_TRUE(d.locate(QStringLiteral("PM_CODIGO;PV_REFEREN"),
                         {OleVariant(QStringLiteral("GMMCOL")), OleVariant(QStringLiteral("VIG-B"))}));
    d.deleteRecord();
    // A changed row is checked on the values it ends with.
    ASSERT_TRUE(d.locate(QStringLiteral("PM_CODIGO;PV_REFEREN"),
                         {OleVariant(QStringLiteral("GMMCOL")), OleVariant(QStringLiteral("VIG-A"))}));
    d.edit();
    campo(d, "PV_FEC_FIN").setAsDateTime(DateTime::encodeDate(1990, 1, 1));
    d.post();

    const QString antes =
        enServidor(QStringLiteral("SELECT GROUP_CONCAT(PM_CODIGO || '/' || PV_REFEREN || '/' || "
                                  "PV_FEC_INI || '/' || PV_FEC_FIN, ',') FROM POLIZA_VIG "
                                  "WHERE PV_REFEREN <> 'BUENA'"));
    int errores = d.changeCount();
    const OleVariant respuesta = catalogos->servidorCatalogos().grabaVigencias(
        demoAdmin(), OleVariant::fromByteArray(d.delta()), errores);
    EXPECT_EQ(errores, 7);
    QStringList mensajes;
    d.events().onReconcileError = [&mensajes](ClientDataSet &row, UpdateKind, const ReconcileError &e) {
        mensajes << campo(row, "PV_REFEREN").asString().trimmed() + QStringLiteral(": ") + e.message;
        return ReconcileAction::Cancel;
    };
    d.reconcile(respuesta.toByteArray());
    mensajes.sort();
    ASSERT_EQ(mensajes.size(), 7) << mensajes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mensajes[0].startsWith(QString::fromUtf8(": Referencia No Puede Quedar Vacía")));
    EXPECT_EQ(mensajes[1],
              QStringLiteral("AL-REVES: La Fecha Final de Vigencia debe ser Mayor a la Inicial"));
    EXPECT_EQ(mensajes[2], QString::fromUtf8("HUERFANA: No Existe la Póliza NOEXIS"));
    EXPECT_EQ(mensajes[3],
              QStringLiteral("MISMO-DIA: La Fecha Final de Vigencia debe ser Mayor a la Inicial"));
    // VIG-A twice: the repeated new one and the changed one.
    EXPECT_TRUE(mensajes[4].startsWith(QStringLiteral("VIG-A: ")));
    EXPECT_TRUE(mensajes[5].startsWith(QStringLiteral("VIG-A: ")));
    EXPECT_TRUE(mensajes.filter(QStringLiteral("VIG-A: La Fecha Final")).size() == 1)
        << mensajes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mensajes[6].startsWith(QStringLiteral("VIG-B: ")));
    EXPECT_TRUE(mensajes[6].contains(QStringLiteral("FK_EMP_POLIZA")));
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT GROUP_CONCAT(PM_CODIGO || '/' || PV_REFEREN || '/' || PV_FEC_INI "
                                  "|| '/' || PV_FEC_FIN, ',') FROM POLIZA_VIG WHERE PV_REFEREN <> 'BUENA'")),
        antes);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PV_FEC_FIN FROM POLIZA_VIG WHERE PM_CODIGO = 'GMMDIR' AND "
                                        "PV_REFEREN = 'BUENA'")),
              QStringLiteral("2027-12-31"));
}

} // namespace cardo
