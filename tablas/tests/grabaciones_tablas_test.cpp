#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/tablas/tablas_numeros.h"
#include "tablas/dm_tablas.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "foundation/data_packet.h"
#include "tablas/tests/tablas_test_support.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QPushButton>

namespace cardo {

// Two saves of the same record in its edit dialog, which stays open after OK, against the stand-in:
// one field, OK, another field, OK. Both are stored and no box is shown; the field that the edits
// did not touch keeps its null.
class GrabacionesTablasTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdiciones();
    }

    QVariant enServidor(const char *tabla, const char *columna, const QString &codigo)
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE TB_CODIGO = ?")
                             .arg(QLatin1String(columna), QLatin1String(tabla)),
                         {codigo});
    }

    // Opens the dialog on the data set's first row; each step edits one field and clicks OK.
    void dosCambios(VelaClientDataSet &ds, const std::vector<std::pair<QString, QString>> &cambios)
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *d = dynamic_cast<VelaDlgModal *>(&form);
            ASSERT_NE(d, nullptr);
            for (const auto &[campo, valor] : cambios) {
                ds.edit();
                ds.field(campo).setAsString(valor);
                d->ok()->click();
                EXPECT_TRUE(d->isVisible()) << campo.toStdString();
                EXPECT_EQ(ds.changeCount(), 0) << campo.toStdString();
            }
            d->cancelar()->click();
        });
        ds.modificar();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
};

// Every code table with a screen of its own.
TEST_F(GrabacionesTablasTest, cadaTablaDeCodigosGrabaDosVecesElMismoRenglon)
{
    int tablas = 0;
    for (const DescriptorTabla &t : descriptoresTablas()) {
        if (!t.tablaDeCodigos || *t.clase == '\0' || *t.tabla == '\0') {
            continue;
        }
        SCOPED_TRACE(t.dataSet);
        VelaClientDataSet *ds = dm->dataSet(QString::fromLatin1(t.dataSet));
        ASSERT_NE(ds, nullptr);
        const QString codigo =
            sqlScalar(demo(), QStringLiteral("SELECT MIN(TB_CODIGO) FROM %1").arg(QLatin1String(t.tabla)))
                .toString();
        if (codigo.isEmpty()) {
            sqlExec(demo(), QStringLiteral("INSERT INTO %1 (TB_CODIGO, TB_ELEMENT, TB_INGLES, TB_NUMERO) "
                                           "VALUES ('A1', 'Primero', '', 0)")
                                .arg(QLatin1String(t.tabla)));
        }
        const QString llave = codigo.isEmpty() ? QStringLiteral("A1") : codigo;
        sqlExec(
            demo(),
            QStringLiteral("UPDATE %1 SET TB_TEXTO = NULL WHERE TB_CODIGO = ?").arg(QLatin1String(t.tabla)),
            {llave});
        ds->refrescar();
        ASSERT_TRUE(ds->locate(QStringLiteral("TB_CODIGO"), llave));
        DialogScript cajas;
        dosCambios(*ds, {{QStringLiteral("TB_ELEMENT"), QStringLiteral("Cambio uno")},
                         {QStringLiteral("TB_INGLES"), QStringLiteral("Change two")}});
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? std::string() : cajas.shown()[0].mensaje.toStdString());
        EXPECT_EQ(enServidor(t.tabla, "TB_ELEMENT", llave).toString(), QStringLiteral("Cambio uno"));
        EXPECT_EQ(enServidor(t.tabla, "TB_INGLES", llave).toString(), QStringLiteral("Change two"));
        EXPECT_TRUE(enServidor(t.tabla, "TB_TEXTO", llave).isNull());
        ++tablas;
    }
    EXPECT_GT(tablas, 20);
}

// Two clients over the same row: the first saves twice in its dialog; the second, still holding
// the row it read before, is refused with the conflict message, and the row keeps the first
// client's values.
TEST_F(GrabacionesTablasTest, elSegundoClienteConElRenglonViejoEsRechazado)
{
    const APIClienteTablas &api = APIClienteTablas::getSingleton();
    const OleVariant empresa = dm->contexto().empresa();
    ClientDataSet viejo;
    viejo.setData(api.getTabla(empresa, 7).toByteArray());
    VelaClientDataSet &ds = *dm->dataSet(QStringLiteral("cdsEstadoCivil"));
    ds.refrescar();
    ASSERT_TRUE(ds.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("C")));
    DialogScript cajas;
    dosCambios(ds, {{QStringLiteral("TB_ELEMENT"), QStringLiteral("Casado(a) civil")},
                    {QStringLiteral("TB_INGLES"), QStringLiteral("Wed")}});
    EXPECT_TRUE(cajas.shown().empty());

    ASSERT_TRUE(viejo.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("C")));
    viejo.edit();
    viejo.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Otro"));
    viejo.post();
    int errores = 0;
    const OleVariant respuesta =
        api.grabaTabla(empresa, 7, OleVariant::fromByteArray(viejo.delta()), errores);
    EXPECT_EQ(errores, 1);
    const PacketContent rechazo = DataPacket::decode(respuesta.toByteArray());
    ASSERT_EQ(rechazo.messages.size(), 1u);
    EXPECT_EQ(rechazo.messages[0],
              QStringLiteral("El registro cambió o fue borrado por otro usuario después de leerlo"));
    EXPECT_FALSE(viejo.reconcile(respuesta.toByteArray()));
    EXPECT_GT(viejo.changeCount(), 0);
    EXPECT_EQ(enServidor("EDOCIVIL", "TB_ELEMENT", QStringLiteral("C")).toString(),
              QStringLiteral("Casado(a) civil"));
    EXPECT_EQ(enServidor("EDOCIVIL", "TB_INGLES", QStringLiteral("C")).toString(), QStringLiteral("Wed"));
}

} // namespace cardo
