#include "session/widgets/find_servidor.h"

#include "foundation/os_utils.h"
#include "foundation/widgets/dialog_script.h"
#include "session/widgets/client_registry_dialogos_widgets.h"
#include "session/widgets/network_browser.h"
#include "session_widgets_test_support.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

static ConfiguracionServidor findServidorMuestra()
{
    ConfiguracionServidor d;
    d.servidor = QStringLiteral("SRV-NOMINA");
    d.connectionType = TipoConexion::conxDCOM;
    d.webPage = QStringLiteral("http://viejo/CardoHTTPSrvr.dll");
    d.webUser = QStringLiteral("web");
    d.webPassword = QString::fromUtf8("contraseña vieja");
    d.webPageRestful = QStringLiteral("https://api.empresa.mx/SistemaCardoAPI/");
    d.webUserRestful = QStringLiteral("api");
    d.webPasswordRestful = QStringLiteral("s3cr3t");
    d.webUsarCardoApiRestful = 0;
    return d;
}

TEST(FindServidor, showsOnlyTheRestGroupAndHandsBackTheHiddenValues)
{
    FindServidor dlg;
    dlg.setDatos(findServidorMuestra());
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Especificar Nombre Del Servidor Remoto"));
        EXPECT_EQ(form.property("helpCtx").toInt(), 80084);
        EXPECT_FALSE(sesDlgHijo<QGroupBox>(form, "GrupoDCOM")->isVisible());
        EXPECT_FALSE(sesDlgHijo<QGroupBox>(form, "GrupoHTTP")->isVisible());
        EXPECT_TRUE(sesDlgHijo<QGroupBox>(form, "GrupoRESTful")->isVisible());
        auto *rest = sesDlgHijo<QCheckBox>(form, "UsarHTTP_RESTful_2");
        EXPECT_FALSE(rest->isVisible());
        EXPECT_TRUE(rest->isChecked());
        EXPECT_FALSE(rest->isEnabled());
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "SitioWebLBL_RESTful")->text(),
                  QStringLiteral("Ruta de servicios:"));
        EXPECT_EQ(sesDlgHijo<QLabel>(form, "PasswordLBL_RESTful")->text(), QString::fromUtf8("Contraseña:"));
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "Password_RESTful")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(sesDlgHijo<QRadioButton>(form, "UsarHTTP")->text(), QStringLiteral("Usar Internet "));
        EXPECT_EQ(sesDlgHijo<QPushButton>(form, "ServidorSeek_DevEx")->toolTip(),
                  QStringLiteral("Buscar Servidor Remoto"));
        // The path gets the focus, and Enter walks the fields.
        EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "SitioWeb_RESTful")->hasFocus());
        sesDlgTecla(&form, Qt::Key_Return);
        EXPECT_TRUE(sesDlgHijo<QLineEdit>(form, "UserName_RESTful")->hasFocus());
        EXPECT_TRUE(form.isVisible());
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    ASSERT_EQ(ejecutaModal(dlg), mrOk);
    ConfiguracionServidor esperado = findServidorMuestra();
    // Showing the dialog checks the REST box, whatever was set.
    esperado.webUsarCardoApiRestful = 1;
    const ConfiguracionServidor leido = dlg.datos();
    EXPECT_EQ(leido.servidor, esperado.servidor);
    EXPECT_EQ(leido.connectionType, esperado.connectionType);
    EXPECT_EQ(leido.webPage, esperado.webPage);
    EXPECT_EQ(leido.webUser, esperado.webUser);
    EXPECT_EQ(leido.webPassword, esperado.webPassword);
    EXPECT_EQ(leido.webPageRestful, esperado.webPageRestful);
    EXPECT_EQ(leido.webUserRestful, esperado.webUserRestful);
    EXPECT_EQ(leido.webPasswordRestful, esperado.webPasswordRestful);
    EXPECT_EQ(leido.webUsarCardoApiRestful, 1);
}

TEST(FindServidor, connectionChoiceDrivesTheEnabling)
{
    FindServidor dlg;
    dlg.setConnectionType(TipoConexion::conxHTTP);
    auto *dcom = sesDlgHijo<QRadioButton>(dlg, "UsarDCOM");
    auto *http = sesDlgHijo<QRadioButton>(dlg, "UsarHTTP");
    auto *remote = sesDlgHijo<QLineEdit>(dlg, "RemoteServer");
    auto *seek = sesDlgHijo<QPushButton>(dlg, "ServidorSeek_DevEx");
    auto *sitio = sesDlgHijo<QLineEdit>(dlg, "SitioWeb");
    EXPECT_TRUE(http->isChecked());
    EXPECT_FALSE(dcom->isChecked());
    EXPECT_FALSE(remote->isEnabled());
    EXPECT_FALSE(seek->isEnabled());
    EXPECT_TRUE(sitio->isEnabled());

    dcom->click();
    EXPECT_FALSE(http->isChecked());
    EXPECT_EQ(dlg.connectionType(), TipoConexion::conxDCOM);
    EXPECT_TRUE(remote->isEnabled());
    EXPECT_TRUE(seek->isEnabled());
    EXPECT_FALSE(sitio->isEnabled());

    http->click();
    EXPECT_FALSE(dcom->isChecked());
    EXPECT_EQ(dlg.connectionType(), TipoConexion::conxHTTP);
    EXPECT_FALSE(remote->isEnabled());

    dlg.setWebUsarCardoApiRestful(0);
    EXPECT_EQ(dlg.webUsarCardoApiRestful(), 0);
    EXPECT_FALSE(sesDlgHijo<QLineEdit>(dlg, "SitioWeb_RESTful")->isEnabled());
    dlg.setWebUsarCardoApiRestful(1);
    EXPECT_TRUE(sesDlgHijo<QLineEdit>(dlg, "SitioWeb_RESTful")->isEnabled());
}

TEST(FindServidor, httpWithoutTheInternetLibraryStaysOpen)
{
    FindServidor dlg;
    dlg.setConnectionType(TipoConexion::conxHTTP);
    dlg.setArchivoInternet(QStringLiteral("no-existe-biblioteca-internet.so"));
    const QString ruta = directorioSistema() + QStringLiteral("/no-existe-biblioteca-internet.so");
    EXPECT_EQ(dlg.rutaArchivoInternet(), ruta);
    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgHijo<QPushButton>(form, "OK")->click();
        EXPECT_TRUE(form.isVisible());
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_EQ(ejecutaModal(dlg), mrCancel);
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].tipo, MsgDlgType::mtError);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Especificar Nombre Del Servidor Remoto"));
    EXPECT_EQ(
        cajas.shown()[0].mensaje,
        QString::fromUtf8("No se encontró instalado el archivo  \"%1\". \r\nConsulte a su Administrador")
            .arg(ruta));
}

TEST(FindServidor, okClosesWithTheLibraryOrTheOlderRemoteAccess)
{
    for (const TipoConexion tipo : {TipoConexion::conxHTTP, TipoConexion::conxDCOM}) {
        SCOPED_TRACE(int(tipo));
        FindServidor dlg;
        dlg.setConnectionType(tipo);
        if (tipo == TipoConexion::conxDCOM) {
            dlg.setArchivoInternet(QStringLiteral("no-existe-biblioteca-internet.so"));
        }
        DialogScript cajas;
        ModalScript script;
        script.answer([](QDialog &form) { sesDlgHijo<QPushButton>(form, "OK")->click(); });
        EXPECT_EQ(ejecutaModal(dlg), mrOk);
        EXPECT_TRUE(cajas.shown().empty());
    }
}

// A network of two servers, to search the remote server from the hidden group.
class FindServidorRed final : public EnumeradorRed
{
public:
    int enumera(const NetResA *padre, bool, std::vector<NetResA> &recursos) override
    {
        if (padre != nullptr) {
            return recurso_red::kErrorNoMoreItems;
        }
        for (const char *nombre : {"NOMINA-02", "NOMINA-01"}) {
            NetResA r;
            r.setDisplayType(recurso_red::kDisplayServer);
            r.setRemoteName(QString::fromLatin1(nombre));
            recursos.push_back(r);
        }
        return 0;
    }
};

TEST(FindServidor, searchButtonPutsTheChosenServer)
{
    FindServidorRed red;
    const SesDlgRedInstalada instalada(&red);
    ModalScript script;
    script.answer([](QDialog &form) {
        auto *tree = sesDlgHijo<QTreeWidget>(form, "TreeView");
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("NOMINA-01"));
        tree->setCurrentItem(tree->topLevelItem(1));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    script.answer([](QDialog &form) {
        // Cancelled: the default, the current text, stays.
        sesDlgHijo<QPushButton>(form, "Cancelar")->click();
    });
    EXPECT_EQ(buscaServidorRed(QStringLiteral("X")), QStringLiteral("NOMINA-02"));
    EXPECT_EQ(buscaServidorRed(QStringLiteral("X")), QStringLiteral("X"));
}

TEST(FindServidor, searchFromTheDialogFillsTheRemoteServer)
{
    FindServidorRed red;
    const SesDlgRedInstalada instalada(&red);
    FindServidor dlg;
    dlg.setConnectionType(TipoConexion::conxDCOM);
    dlg.setServidor(QStringLiteral("ANTERIOR"));
    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgHijo<QPushButton>(form, "ServidorSeek_DevEx")->click();
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "RemoteServer")->text(), QStringLiteral("NOMINA-01"));
        sesDlgHijo<QPushButton>(form, "ServidorSeek_DevEx")->click();
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "RemoteServer")->text(), QStringLiteral("NOMINA-01"));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    script.answer([](QDialog &form) { sesDlgHijo<QPushButton>(form, "OK")->click(); });
    script.answer([](QDialog &form) { sesDlgHijo<QPushButton>(form, "Cancelar")->click(); });
    EXPECT_EQ(ejecutaModal(dlg), mrOk);
    EXPECT_EQ(dlg.servidor(), QStringLiteral("NOMINA-01"));
    EXPECT_EQ(script.shown(),
              (std::vector<QString>{QStringLiteral("FindServidor"), QStringLiteral("NetworkBrowser"),
                                    QStringLiteral("NetworkBrowser")}));
}

TEST(ClientRegistryDialogosWidgets, serverSettingsAreEditedThroughTheDialog)
{
    ClientRegistryDialogosWidgets dialogos;
    SesDlgRegistro prueba;
    VelaClientRegistry::Opciones opciones;
    opciones.dialogos = &dialogos;
    VelaClientRegistry registro(opciones);
    registro.setUrlRestful(QStringLiteral("http://anterior/"));
    registro.setUserNameRestful(QStringLiteral("api"));
    registro.setTipoConexion(TipoConexion::conxHTTP);

    ModalScript script;
    script.answer([](QDialog &form) {
        sesDlgActiva(form);
        auto *sitio = sesDlgHijo<QLineEdit>(form, "SitioWeb_RESTful");
        EXPECT_EQ(sitio->text(), QStringLiteral("http://anterior/"));
        EXPECT_EQ(sesDlgHijo<QLineEdit>(form, "UserName_RESTful")->text(), QStringLiteral("api"));
        sitio->selectAll();
        sesDlgEscribe(sitio, QString::fromUtf8("https://nómina.local/SistemaCardoAPI/"));
        sesDlgTecla(sitio, Qt::Key_Return);
        sesDlgTecla(nullptr, Qt::Key_Return);
        sesDlgEscribe(nullptr, QString::fromUtf8("clave ñ"));
        sesDlgHijo<QPushButton>(form, "OK")->click();
    });
    script.answer([](QDialog &form) { sesDlgHijo<QPushButton>(form, "Cancelar")->click(); });
    EXPECT_TRUE(registro.buscaServidor(false));
    EXPECT_EQ(registro.urlRestful(), QString::fromUtf8("https://nómina.local/SistemaCardoAPI/"));
    EXPECT_EQ(registro.passwordRestful(), QString::fromUtf8("clave ñ"));
    EXPECT_FALSE(registro.buscaServidor(false));
    EXPECT_EQ(registro.urlRestful(), QString::fromUtf8("https://nómina.local/SistemaCardoAPI/"));
}

} // namespace cardo
