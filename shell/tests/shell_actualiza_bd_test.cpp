#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "session/widgets/v_user_login.h"
#include "shell/acciones_shell.h"
#include "shell/actualiza_bd_confirma.h"
#include "sistema/actualizar_bds_lista.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/sist_actualizar_dbs.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace cardo {

// A list of the update screen over fixed rows: code, version, target version, special scripts.
struct ShellActBDsFila
{
    const char *codigo;
    int version;
    int aplica;
    const char *espc;
};

ActualizarBDsLista::Fuente shellActBDsFuente(std::vector<ShellActBDsFila> filas,
                                             std::vector<VelaParams> *enviados, int *nuevaVersion)
{
    auto datos = std::make_shared<std::vector<ShellActBDsFila>>(std::move(filas));
    ActualizarBDsLista::Fuente fuente;
    fuente.consulta = [datos] {
        DataPacketWriter writer({{QStringLiteral("DB_APLICAPATCH"), FieldType::Boolean},
                                 {QStringLiteral("DB_CODIGO"), FieldType::String, 10},
                                 {QStringLiteral("DB_DESCRIP"), FieldType::String, 50},
                                 {QStringLiteral("DB_TIPO"), FieldType::SmallInt},
                                 {QStringLiteral("DB_VERSION"), FieldType::Integer},
                                 {QStringLiteral("DB_APLICAVERSION"), FieldType::Integer},
                                 {QStringLiteral("DB_APLICADICCIONARIO"), FieldType::Boolean},
                                 {QStringLiteral("DB_APLICAREPORTES"), FieldType::Boolean},
                                 {QStringLiteral("DB_APLICAESPECIALES"), FieldType::Boolean},
                                 {QStringLiteral("DB_STATUS"), FieldType::String, 255},
                                 {QStringLiteral("DB_PROCESO"), FieldType::Integer},
                                 {QStringLiteral("DB_VERSIONESPATCH"), FieldType::String, 255},
                                 {QStringLiteral("DB_ESPC"), FieldType::String, 1},
                                 {QStringLiteral("DB_AVANCE"), FieldType::Float}});
        for (const ShellActBDsFila &f : *datos) {
            writer.addRow({false, QString::fromLatin1(f.codigo),
                           QStringLiteral("Base ") + QString::fromLatin1(f.codigo), 4, f.version, f.aplica,
                           false, false, false, QString(), 0, QString::number(f.aplica),
                           QString::fromLatin1(f.espc), 0.0});
        }
        return OleVariant::fromByteArray(writer.packet());
    };
    fuente.ejecuta = [datos, enviados, nuevaVersion](OleVariant &valores) {
        VelaParams parametros;
        parametros.setVarValues(valores);
        enviados->push_back(parametros);
        const QString codigo =
            parametros.at(parametros.indexOf(QStringLiteral("DB_CODIGO"))).value.toString();
        if (codigo == QLatin1String("FALLA")) {
            throw Error(QStringLiteral("La base de datos no responde"));
        }
        for (ShellActBDsFila &f : *datos) {
            if (QString::fromLatin1(f.codigo) == codigo) {
                f.version = *nuevaVersion;
            }
        }
        parametros.addInteger(QStringLiteral("PRO_ERRORES"), codigo == QLatin1String("MAL") ? 2 : 0);
        parametros.addInteger(QStringLiteral("PRO_ADVERTENCIAS"), codigo == QLatin1String("MAL") ? 1 : 0);
        parametros.addInteger(QStringLiteral("DB_PROCESO"), 40 + int(enviados->size()));
        valores = parametros.varValues();
        return true;
    };
    return fuente;
}

QString shellActBDsMarcas(ClientDataSet &cds)
{
    QStringList filas;
    for (int row = 0; row < cds.recordCount(); ++row) {
        QString fila;
        for (const char *campo :
             {"DB_APLICAPATCH", "DB_APLICADICCIONARIO", "DB_APLICAREPORTES", "DB_APLICAESPECIALES"}) {
            fila += cds.field(QLatin1String(campo)).editText(row);
        }
        filas.append(fila);
    }
    return filas.join(u' ');
}

TEST(ShellActualizarBDsLista, theChoicesFollowTheRulesOfTheList)
{
    std::vector<VelaParams> enviados;
    int nueva = 20;
    // AL_DIA is at its target, CON_ESPC has special scripts, VIEJA has none.
    ActualizarBDsLista lista(shellActBDsFuente(
        {{"AL_DIA", 20, 20, "S"}, {"CON_ESPC", 18, 20, "S"}, {"VIEJA", 19, 20, "N"}}, &enviados, &nueva));
    lista.conecta();
    ClientDataSet &cds = lista.dataSet();
    DataSetTableModel modelo(&cds);
    QAbstractItemModelTester tester(&modelo);
    EXPECT_EQ(modelo.columnCount(), 11);
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral(" "));
    EXPECT_EQ(modelo.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Actualizar a"));
    EXPECT_EQ(modelo.rowText(0), QStringLiteral("|AL_DIA|Base AL_DIA|Cardo Prueba|20|20|||||"));

    const struct
    {
        int row;
        const char *campo;
        const char *empresa;
        const char *marcas;
    } pasos[] = {
        {1, "DB_APLICAPATCH", "", "NNNN SSSS NNNN"},         // the patch brings the other three
        {2, "DB_APLICAPATCH", "", "NNNN SSSS SSSN"},         // special scripts only where there are
        {0, "DB_APLICAPATCH", "", "NNNN SSSS SSSN"},         // nothing to patch: stays off
        {2, "DB_APLICAESPECIALES", "", "NNNN SSSS SSSN"},    // none to apply
        {2, "DB_APLICADICCIONARIO", "", "NNNN SSSS SNSN"},   // off on its own
        {2, "DB_APLICAPATCH", "", "NNNN SSSS NNNN"},         // unticking takes the others along
        {2, "DB_APLICAREPORTES", "", "NNNN SSSS NNNN"},      // not without the patch
        {2, "DB_APLICAPATCH", "CON_ESPC", "NNNN SSSS NNNN"}, // another company's row: off
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.marcas);
        cds.setRecNo(p.row + 1);
        lista.cambiaMarca(QString::fromLatin1(p.campo), QString::fromLatin1(p.empresa));
        EXPECT_EQ(shellActBDsMarcas(cds), QString::fromLatin1(p.marcas));
    }
    lista.selecciona(true, {});
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN SSSS SSSN"));
    lista.selecciona(false, {});
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN NNNN NNNN"));
    lista.selecciona(true, QStringLiteral("vieja"));
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN NNNN SSSN"));
    EXPECT_FALSE(lista.empresaActualizada(QStringLiteral("vieja"), 20));

    // A run sends every field of the row and leaves the result in it; the list is read again.
    EXPECT_EQ(lista.inicia(), 1);
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].count(), cds.fieldCount());
    EXPECT_EQ(enviados[0].at(1).name, QStringLiteral("DB_CODIGO"));
    EXPECT_EQ(enviados[0].at(1).value.toString(), QStringLiteral("VIEJA"));
    cds.setRecNo(3);
    EXPECT_EQ(cds.field(QStringLiteral("DB_STATUS")).asString(),
              QStringLiteral("Actualizada correctamente."));
    EXPECT_EQ(cds.field(QStringLiteral("DB_PROCESO")).displayText(), QStringLiteral("Ver detalle "));
    EXPECT_EQ(cds.field(QStringLiteral("DB_VERSION")).asInteger(), 20);
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN NNNN NNNN"));
    EXPECT_TRUE(lista.empresaActualizada(QStringLiteral("Vieja"), 20));
    EXPECT_FALSE(lista.empresaActualizada(QStringLiteral("NO_ESTA"), 20));
    EXPECT_EQ(lista.inicia(), 0);
}

TEST(ShellActualizarBDsLista, aFailedRunLeavesItsMessageAndTheOthersGoOn)
{
    std::vector<VelaParams> enviados;
    int nueva = 20;
    ActualizarBDsLista lista(shellActBDsFuente(
        {{"FALLA", 19, 20, "N"}, {"MAL", 19, 20, "N"}, {"OTRA", 19, 20, "N"}}, &enviados, &nueva));
    lista.conecta();
    lista.selecciona(true, {});
    int avances = 0;
    EXPECT_EQ(lista.inicia([&avances] { ++avances; }), 3);
    EXPECT_EQ(avances, 6);
    ClientDataSet &cds = lista.dataSet();
    const Field &status = cds.field(QStringLiteral("DB_STATUS"));
    EXPECT_EQ(status.displayText(0), QStringLiteral("La base de datos no responde"));
    EXPECT_EQ(status.displayText(1), QStringLiteral("2 error(es) con 1 advertencia(s)"));
    EXPECT_EQ(status.displayText(2), QStringLiteral("Actualizada correctamente."));
    // The failed row stays chosen for another try.
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("SSSN NNNN NNNN"));

    const struct
    {
        int errores;
        int advertencias;
        const char *texto;
    } casos[] = {{0, 0, "Actualizada correctamente."},
                 {0, 3, "Actualizada con 3 advertencia(s)"},
                 {4, 0, "4 error(es)"}};
    for (const auto &c : casos) {
        EXPECT_EQ(ActualizarBDsLista::estadoResultado(c.errores, c.advertencias),
                  QString::fromLatin1(c.texto));
    }
}

// The screen and the shell against the stand-in server in process.
class ShellActualizaBDTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
        const std::vector<int> versiones = ServerStorage::versionesEmpresa();
        ASSERT_GE(versiones.size(), 2u);
        penultima = versiones[versiones.size() - 2];
        ultima = versiones.back();
    }

    // The only company is one whose database an update has not reached.
    void soloEmpresaAnterior()
    {
        server->storage().creaEmpresa(QStringLiteral("ANTERIOR"), QStringLiteral("Empresa anterior"),
                                      penultima);
        sqlExec(server->storage().sistema(), QStringLiteral("DELETE FROM COMPANY WHERE CM_CODIGO = 'DEMO'"));
    }

    int penultima = 0;
    int ultima = 0;
};

TEST_F(ShellActualizaBDTest, updatingTheCompanyFromTheWarningOpensItAndThenItOpensWithoutOne)
{
    soloEmpresaAnterior();
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->show();
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *aviso = qobject_cast<ActualizaBDConfirma *>(&form);
            ASSERT_NE(aviso, nullptr) << form.objectName().toStdString();
            EXPECT_EQ(aviso->texto()->text(), ActualizaBDConfirma::mensaje(penultima, ultima));
            EXPECT_TRUE(aviso->actualizar()->isEnabled());
            EXPECT_TRUE(aviso->actualizar()->isChecked());
            aviso->ok()->click();
        });
        forms.answer([&](QDialog &form) {
            auto *pantalla = qobject_cast<SistActualizarDBs *>(&form);
            ASSERT_NE(pantalla, nullptr) << form.objectName().toStdString();
            EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Actualización de Base de Datos"));
            EXPECT_EQ(pantalla->empresa(), QStringLiteral("ANTERIOR"));
            QAbstractItemModelTester tester(pantalla->grid()->model());
            ClientDataSet &cds = pantalla->lista().dataSet();
            ASSERT_EQ(cds.recordCount(), 1);
            EXPECT_TRUE(cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean());
            EXPECT_EQ(pantalla->grid()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
            testing::capturaSiSePide(pantalla, QStringLiteral("shell_actualizar_bds_antes"));
            pantalla->actIniciar()->trigger();
            EXPECT_EQ(cds.field(QStringLiteral("DB_STATUS")).asString(),
                      QStringLiteral("Actualizada correctamente."));
            EXPECT_EQ(cds.field(QStringLiteral("DB_VERSION")).asInteger(), ultima);
            EXPECT_FALSE(cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean());
            EXPECT_FALSE(pantalla->grid()->model()->flags(pantalla->grid()->model()->index(0, 0)) &
                         Qt::ItemIsEnabled);
            testing::capturaSiSePide(pantalla, QStringLiteral("shell_actualizar_bds_despues"));
            pantalla->findChild<QPushButton *>(QStringLiteral("btnSalir"))->click();
        });
        shell->beforeRun();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), ultima);

    // Opened again, the company asks nothing.
    shell->cierraEmpresa();
    {
        ModalScript forms;
        shell->abreEmpresa(false);
        EXPECT_TRUE(forms.shown().empty());
    }
    EXPECT_TRUE(dm->cliente().empresaAbierta());
}

TEST_F(ShellActualizaBDTest, leavingTheScreenWithoutUpdatingKeepsTheCompanyClosed)
{
    soloEmpresaAnterior();
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    {
        ModalScript forms;
        forms.answer([](QDialog &form) { static_cast<VelaDlgModal &>(form).ok()->click(); });
        forms.answer([](QDialog &form) {
            auto &pantalla = static_cast<SistActualizarDBs &>(form);
            // Only the opening company's database can be chosen: unticked, nothing runs.
            pantalla.actNinguno()->trigger();
            DialogScript boxes;
            boxes.answer(mrOk);
            pantalla.actIniciar()->trigger();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Actualización de Base de Datos"));
            EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("Seleccionar al menos una Base de Datos"));
            pantalla.actSalir()->trigger();
        });
        shell->beforeRun();
        EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("ActualizaBDConfirma_DevEx"),
                                                       QStringLiteral("SistActualizarDBs_DevEx")}));
    }
    EXPECT_FALSE(dm->cliente().empresaAbierta());
    EXPECT_TRUE(shell->modoSistema());
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), penultima);
}

TEST_F(ShellActualizaBDTest, theSystemActionFollowsRight717AndTheServerRefusesWithoutIt)
{
    for (const int g : {1, 53, 69, 112, 471, 129, 134, 164, 201}) {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), g, 0);
    }
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 164, 1);
    for (const bool conDerecho : {false, true}) {
        SCOPED_TRACE(conDerecho);
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 717, conDerecho ? 1 : 0);
        ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
        QAction *accion = shell->acciones().accion(QStringLiteral("_Sist_Actualizar_BDs"));
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->isEnabled(), conDerecho);
        if (conDerecho) {
            ModalScript forms;
            forms.answer([](QDialog &form) {
                auto &pantalla = static_cast<SistActualizarDBs &>(form);
                EXPECT_TRUE(pantalla.empresa().isEmpty());
                EXPECT_EQ(pantalla.lista().dataSet().recordCount(), 1);
                pantalla.actSalir()->trigger();
            });
            accion->trigger();
            EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("SistActualizarDBs_DevEx")});
        } else {
            try {
                SistActualizarDBs pantalla([] { return 0; });
                ADD_FAILURE() << "the list was read without the right";
            } catch (const Error &error) {
                EXPECT_EQ(error.message(),
                          QStringLiteral("No tiene derecho para la operación sistema/ConsultaActualizarBDs"));
            }
        }
        shell->logoutUsuario();
        shell.reset();
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {}});
    }
}

} // namespace cardo
