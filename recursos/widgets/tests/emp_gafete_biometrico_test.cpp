#include "recursos/widgets/emp_gafete_biometrico.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "recursos/dm_recursos.h"
#include "recursos/tests/sesion_demo_support.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/dm_cliente.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace cardo {

// The badge and biometric page and its dialog in the demo session: employee 1 holds biometric
// number 31 in group PLANTA with fingers 1 and 2 and a facial template on the server.
class EmpGafeteBiometricoTest : public SesionDemoTest
{
protected:
    void SetUp() override
    {
        SesionDemoTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const auto derecho = [this](int indice, int bit) {
            const auto it = negados.find(indice);
            return it == negados.end() || (it->second & bit) == 0;
        };
        ServiciosForma::actuales().tieneDerecho = derecho;
        dm->recursos().contexto().tieneDerecho = derecho;
        sistema().setCarpetaHuellas(dir.path());
        sqlExec(demo(), QStringLiteral("DELETE FROM EMP_BIO"));
        sqlExec(demo(), QStringLiteral("DELETE FROM HUELLAGTI"));
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = 0, CB_GP_COD = NULL, CB_ID_NUM = NULL"));
        registra(1, 31, QStringLiteral("PLANTA"));
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ID_NUM = '123' WHERE CB_CODIGO = 1"));
        for (const int dedo : {1, 2, 11}) {
            sistema().insertaHuella(1, dedo, QByteArrayLiteral("plantilla"), 0);
        }
        registro().refrescar();
    }

    DmSistema &sistema() { return dm->dmSistema(); }
    VelaClientDataSet &registro() { return dm->cliente().cdsEmpleado(); }
    QString enServidor(const QString &sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(demo(), sql, valores).toString();
    }
    int plantillas(int empleado, const char *condicion = "1 = 1")
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COUNT(*) FROM HUELLAGTI WHERE CB_CODIGO = ? AND %1")
                             .arg(QLatin1String(condicion)),
                         {empleado})
            .toInt();
    }
    // The employee's number and group, as a save of the page stores them.
    void registra(int empleado, int id, const QString &grupo)
    {
        ASSERT_TRUE(sistema().actualizaIdBioRepetido(empleado, id, grupo, 0));
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = ?, CB_GP_COD = ? WHERE CB_CODIGO = ?"),
                {id, grupo, empleado});
    }
    // The dialog opened from the page, the steps run on it and the dialog closed without saving
    // what is left.
    void conDialogo(EmpGafeteBiometrico &pagina, const std::function<void(EditEmpGafeteBiometrico &)> &pasos)
    {
        ModalScript formas;
        formas.answer([&](QDialog &forma) {
            auto &d = dynamic_cast<EditEmpGafeteBiometrico &>(forma);
            pasos(d);
            if (d.isVisible() && d.editando()) {
                d.cancelar()->click();
            }
            if (d.isVisible()) {
                d.cancelar()->click();
            }
        });
        pagina.doEdit();
        EXPECT_EQ(formas.pendingAnswers(), 0);
    }

    std::map<int, int> negados;
};

// The page shows the counts; the dialog's buttons follow the rights, the terminal group and what
// the employee has on the server.
TEST_F(EmpGafeteBiometricoTest, pageAndDialogFollowRightsGroupAndTemplates)
{
    QList<int> impresas;
    ServiciosEmpleado::actuales().imprimeFormaRegistro = [&impresas](int entidad, ClientDataSet &r) {
        impresas << entidad << r.field(QStringLiteral("CB_CODIGO")).asInteger();
    };
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    pagina.show();
    EXPECT_EQ(pagina.cantidad()->value(), QStringLiteral("2"));
    EXPECT_TRUE(pagina.facial()->isChecked());
    testing::capturaSiSePide(&pagina, QStringLiteral("emp_gafete_biometrico"));
    pagina.doPrintForma();
    EXPECT_EQ(impresas, (QList<int>{10, 1}));
    cajas->answer(mrOk);
    pagina.doDelete();
    ASSERT_EQ(cajas->shown().size(), 1U);
    EXPECT_EQ(cajas->shown().at(0).mensaje, QString::fromUtf8("No se puede borrar en Gafete y biométrico"));

    const struct
    {
        const char *caso;
        int negado;
        const char *preparacion;
        bool enrolar;
        bool borrarHuellas;
        bool borrarFacial;
        bool identificador;
    } casos[] = {
        {"todo", 0, "", true, true, true, true},
        {"sin grupo", 0, "UPDATE EMPLEADO SET CB_GP_COD = NULL WHERE CB_CODIGO = 1", false, false, false,
         true},
        {"sin enrolar", 4096, "", false, true, true, true},
        {"sin borrar", 8192 | 16384, "", true, false, false, true},
        {"sin identificador", 2048, "", true, true, true, false},
        // The last: the templates do not come back.
        {"sin huellas ni rostro", 0, "DELETE FROM HUELLAGTI", true, false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        negados = {{EmpGafeteBiometrico::kDerecho, c.negado}};
        if (*c.preparacion != '\0') {
            sqlExec(demo(), QString::fromLatin1(c.preparacion));
        }
        registro().refrescar();
        conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
            EXPECT_EQ(d.enrolar()->isEnabled(), c.enrolar);
            EXPECT_EQ(d.borrarHuellas()->isEnabled(), c.borrarHuellas);
            EXPECT_EQ(d.borrarFacial()->isEnabled(), c.borrarFacial);
            EXPECT_EQ(d.asignarBio()->isEnabled(), c.identificador);
            EXPECT_EQ(d.borrarBio()->isEnabled(), c.identificador);
            EXPECT_EQ(d.grupo()->isEnabled(), c.identificador);
            EXPECT_EQ(d.cantidad()->isEnabledTo(d.cantidad()->parentWidget()), c.negado != 4096);
            if (c.negado == 0 && *c.preparacion == '\0') {
                EXPECT_EQ(d.cantidad()->text(), QStringLiteral("2"));
                EXPECT_TRUE(d.facial()->isChecked());
                testing::capturaSiSePide(&d, QStringLiteral("edit_emp_gafete_biometrico"));
            }
        });
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_GP_COD = 'PLANTA' WHERE CB_CODIGO = 1"));
    }
}

// A card number loses its leading zeros; typing the stored value leaves the row alone.
TEST_F(EmpGafeteBiometricoTest, proximityNumberLosesLeadingZerosAndRetypingStaysInBrowse)
{
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
        EXPECT_EQ(d.tarjeta()->text(), QStringLiteral("123"));
        d.tarjeta()->setText(QStringLiteral("123"));
        d.salioTarjeta();
        EXPECT_EQ(registro().state(), DataSetState::Browse);
        d.tarjeta()->setText(QStringLiteral("000456"));
        d.salioTarjeta();
        EXPECT_EQ(d.tarjeta()->text(), QStringLiteral("456"));
        EXPECT_EQ(registro().state(), DataSetState::Edit);
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ID_NUM FROM EMPLEADO WHERE CB_CODIGO = 1")),
              QStringLiteral("456"));
    EXPECT_EQ(EditEmpGafeteBiometrico::numeroTarjeta(QStringLiteral("0000")), QStringLiteral("0"));
}

// Global setting 343 chooses the badge: 0 the credential letter, 1 a new number from the server.
TEST_F(EmpGafeteBiometricoTest, badgeFollowsSetting343)
{
    sqlExec(demo(), QStringLiteral(
                        "UPDATE EMPLEADO SET CB_GAFETE = CASE CB_CODIGO WHEN 2 THEN '0098' ELSE NULL END"));
    registro().refrescar();
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    for (const char *valor : {"0", "1"}) {
        SCOPED_TRACE(valor);
        sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 343"));
        sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (343, ?)"),
                {QString::fromLatin1(valor)});
        dm->global().conectar();
        const bool nuevo = *valor == '1';
        conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
            EXPECT_EQ(d.credencial()->isEnabled(), !nuevo);
            EXPECT_EQ(d.generarGafete()->isEnabled(), nuevo);
            if (nuevo) {
                d.generarGafete()->click();
                EXPECT_EQ(registro().field(QStringLiteral("CB_GAFETE")).asString(), QStringLiteral("99"));
                d.ok()->click();
            }
        });
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_GAFETE FROM EMPLEADO WHERE CB_CODIGO = 1")),
              QStringLiteral("99"));
}

// Removing the number asks when the employee has fingerprints or a face; on Yes the save frees
// the number and takes his templates with it. Without templates nothing is asked.
TEST_F(EmpGafeteBiometricoTest, removingTheIdAsksWithTemplatesAndTakesThemOnSave)
{
    sqlExec(demo(), QStringLiteral("DELETE FROM HUELLAGTI WHERE HU_INDICE = 11"));
    registra(2, 32, QStringLiteral("COMEDO"));
    registro().refrescar();
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
        cajas->answer({mrNo, mrYes});
        d.borrarBio()->click();
        ASSERT_EQ(cajas->shown().size(), 1U);
        EXPECT_EQ(cajas->shown().at(0).titulo, QString::fromUtf8("Borrar ID biométrico"));
        EXPECT_EQ(cajas->shown().at(0).mensaje,
                  QString::fromUtf8("El empleado tiene plantillas asignadas.\r\n¿Desea continuar?"));
        EXPECT_EQ(registro().field(QStringLiteral("CB_ID_BIO")).asInteger(), 31);
        d.borrarBio()->click();
        EXPECT_EQ(registro().field(QStringLiteral("CB_ID_BIO")).asInteger(), 0);
        EXPECT_TRUE(registro().field(QStringLiteral("CB_GP_COD")).asString().isEmpty());
        EXPECT_FALSE(d.grupo()->isEnabled());
        EXPECT_EQ(plantillas(1), 2) << "nothing goes before the save";
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ID_BIO FROM EMPLEADO WHERE CB_CODIGO = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_BIO WHERE CB_CODIGO = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(plantillas(1), 0);

    ASSERT_TRUE(dm->cliente().setEmpleadoNumero(2));
    pagina.reConnect();
    const std::size_t antes = cajas->shown().size();
    conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
        d.borrarBio()->click();
        EXPECT_EQ(cajas->shown().size(), antes);
        EXPECT_EQ(registro().field(QStringLiteral("CB_ID_BIO")).asInteger(), 0);
        d.ok()->click();
    });
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM EMP_BIO WHERE CB_CODIGO = 2")),
              QStringLiteral("0"));
}

// A number that another administrator gave away meanwhile is not given twice: the save takes the
// server's next one and registers it.
TEST_F(EmpGafeteBiometricoTest, anIdTakenMeanwhileIsNeverGivenTwice)
{
    ASSERT_TRUE(dm->cliente().setEmpleadoNumero(3));
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    int propuesto = 0;
    conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
        EXPECT_FALSE(d.grupo()->isEnabled());
        d.asignarBio()->click();
        propuesto = registro().field(QStringLiteral("CB_ID_BIO")).asInteger();
        EXPECT_GT(propuesto, 31);
        EXPECT_TRUE(d.grupo()->isEnabled());
        EXPECT_FALSE(d.enrolar()->isEnabled()) << "nothing is enrolled under a number not saved";
        ASSERT_TRUE(sistema().actualizaIdBioRepetido(2, propuesto, QStringLiteral("COMEDO"), 0));
        // Without a group the save is refused and the dialog stays in edit.
        cajas->answer(mrOk);
        d.ok()->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(cajas->shown().empty());
        EXPECT_EQ(cajas->shown().back().mensaje, QStringLiteral("Grupo de terminales es requerido"));
        registro().field(QStringLiteral("CB_GP_COD")).setAsString(QStringLiteral("PLANTA"));
        d.ok()->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT CB_ID_BIO || '/' || CB_GP_COD FROM EMPLEADO WHERE CB_CODIGO = 3")),
        QStringLiteral("%1/PLANTA").arg(propuesto + 1));
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT GROUP_CONCAT(CB_CODIGO || ':' || ID_NUMERO) FROM (SELECT * FROM "
                                  "EMP_BIO WHERE ID_NUMERO >= ? ORDER BY ID_NUMERO)"),
                   {propuesto}),
        QStringLiteral("2:%1,3:%2").arg(propuesto).arg(propuesto + 1));

    // A save that reaches the server with another person's number is refused there.
    registro().edit();
    registro().field(QStringLiteral("CB_ID_BIO")).setAsInteger(31);
    registro().post();
    int errores = 0;
    const OleVariant resultado = dm->recursos().servidor().grabaDatosEmpleado(
        dm->recursos().empresa(), registro().deltaNull(), OleVariant(), QString(), errores);
    EXPECT_GT(errores, 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ID_BIO FROM EMPLEADO WHERE CB_CODIGO = 3")),
              QString::number(propuesto + 1));
    registro().cancelUpdates();
    // A number nobody holds goes through the same way.
    registro().edit();
    registro().field(QStringLiteral("CB_ID_BIO")).setAsInteger(500);
    registro().post();
    dm->recursos().servidor().grabaDatosEmpleado(dm->recursos().empresa(), registro().deltaNull(),
                                                 OleVariant(), QString(), errores);
    EXPECT_EQ(errores, 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_ID_BIO FROM EMPLEADO WHERE CB_CODIGO = 3")),
              QStringLiteral("500"));
    registro().cancelUpdates();
}

// Deleting the fingerprints or the face asks first; the reader's local file goes either way.
TEST_F(EmpGafeteBiometricoTest, deletingTemplatesAsksFirstAndAlwaysDropsTheLocalFile)
{
    const QString local = sistema().archivoTemporalBio();
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    conDialogo(pagina, [&](EditEmpGafeteBiometrico &d) {
        for (const ModalResult respuesta : {mrNo, mrYes}) {
            QFile(local).open(QIODevice::WriteOnly);
            cajas->answer(respuesta);
            if (respuesta == mrYes) {
                cajas->answer(mrOk);
            }
            d.borrarHuellas()->click();
            EXPECT_FALSE(QFile::exists(local));
            EXPECT_EQ(plantillas(1, "HU_INDICE <= 10"), respuesta == mrYes ? 0 : 2);
        }
        ASSERT_FALSE(cajas->shown().empty());
        EXPECT_EQ(cajas->shown().back().mensaje,
                  QStringLiteral("Se eliminaron las plantillas del empleado 1."));
        EXPECT_EQ(d.cantidad()->text(), QStringLiteral("0"));
        EXPECT_FALSE(d.borrarHuellas()->isEnabled());
        cajas->answer({mrYes, mrOk});
        d.borrarFacial()->click();
        ASSERT_FALSE(cajas->shown().empty());
        EXPECT_EQ(cajas->shown().back().mensaje,
                  QString::fromUtf8("Se elimino la plantilla facial del empleado 1."));
        EXPECT_EQ(plantillas(1), 0);
        EXPECT_FALSE(d.facial()->isChecked());
        EXPECT_FALSE(d.borrarFacial()->isEnabled());
    });
}

// The enrolment opens through the system dialogs from the badge dialog and from the inviters'.
TEST_F(EmpGafeteBiometricoTest, enrolmentIsReachedFromTheBadgeDialogAndTheInvitersDialog)
{
    QStringList vistas;
    const auto enrolamiento = [&vistas](QDialog &forma) {
        const auto *enrolar = forma.findChild<QPushButton *>(QStringLiteral("BtnEnrolar"));
        ASSERT_NE(enrolar, nullptr);
        vistas << forma.objectName() + QLatin1Char('/') + forma.windowTitle() + QLatin1Char('/') +
                      QString::number(enrolar->isEnabled());
        forma.reject();
    };
    EmpGafeteBiometrico pagina(dm->recursos());
    ASSERT_TRUE(pagina.doConnect());
    {
        ModalScript formas;
        formas.answer([&](QDialog &forma) {
            auto &d = dynamic_cast<EditEmpGafeteBiometrico &>(forma);
            d.enrolar()->click();
            EXPECT_EQ(sistema().idBiometrico(), 31);
            EXPECT_EQ(sistema().empleadoEnrolamiento(), 1);
            EXPECT_EQ(sistema().invitadorEnrolamiento(), 0);
            d.cancelar()->click();
        });
        formas.answer(enrolamiento);
        pagina.doEdit();
        EXPECT_EQ(formas.pendingAnswers(), 0);
    }

    sqlExec(demo(),
            QStringLiteral("UPDATE INVITA SET IV_ID_BIO = 9, IV_ID_GPO = 'PLANTA' WHERE IV_CODIGO = 1"));
    VelaLookupDataSet &invitadores = dm->catalogos().cdsInvitadores();
    invitadores.conectar();
    invitadores.refrescar();
    ASSERT_TRUE(invitadores.locate(QStringLiteral("IV_CODIGO"), OleVariant(1)));
    {
        ModalScript formas;
        formas.answer([&](QDialog &forma) {
            ASSERT_EQ(forma.objectName(), QStringLiteral("EditInvitadores"));
            auto *enrolar = forma.findChild<QPushButton *>(QStringLiteral("Enrolar"));
            ASSERT_NE(enrolar, nullptr);
            ASSERT_TRUE(enrolar->isEnabled());
            enrolar->click();
            EXPECT_EQ(sistema().idBiometrico(), 9);
            EXPECT_EQ(sistema().invitadorEnrolamiento(), 1);
            forma.reject();
        });
        formas.answer(enrolamiento);
        dm->catalogos().abreEdicion(QStringLiteral("cdsInvitadores"));
        EXPECT_EQ(formas.pendingAnswers(), 0);
    }
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Enrolamiento/Enrolamiento de Huellas/0"),
                                   QStringLiteral("Enrolamiento/Enrolamiento de Huellas/0")}));
}

} // namespace cardo
