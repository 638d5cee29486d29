/*
 * Checks the report-mail page and the log page against settings held in memory. A test puts texts
 * on the server with sirve, calls conectar, shows a page over that object, drives its controls by
 * object name and clicks ok. What the page sent is then read with enviado, and what the server
 * holds afterwards with servido. A dialog blocks the call that opens it, so the script with its
 * answers has to exist before that call.
 */
#include "settings/widgets/global_bitacora.h"
#include "settings/widgets/global_reportes_via_email.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/email_service.h"
#include "settings/widgets/tests/globales_memoria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_key_combo.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

class PaginasCorreoBitacoraTest : public ::testing::Test
{
protected:
    void SetUp() override { derechos.todosLosDerechos(); }
    static void captura(QWidget &pagina, const QString &nombre) { testing::capturaSiSePide(&pagina, nombre); }

    GlobalesMemoriaPaginas memoria;
    DerechosAcceso derechos;
};

// Setting 308 is served as "0", for which the page shows "Ninguno". The save then sends "1"
// although the test leaves the combo alone, so the default counts as a change and does not go out
// as "NIL".
TEST_F(PaginasCorreoBitacoraTest, reportMailSavesTheAccountAndDefaultsTheAuthentication)
{
    memoria.sirve(308, QStringLiteral("0"));
    memoria.conectar();
    GlobalReportesViaEmail pagina(memoria, derechosPaginasDePrueba(derechos));
    pagina.show();
    captura(pagina, QStringLiteral("ReportesEmail"));
    auto *autenticacion = pagina.findChild<VelaKeyCombo *>(QStringLiteral("Global308"));
    EXPECT_EQ(autenticacion->currentText(), QStringLiteral("Ninguno"));
    EXPECT_EQ(pagina.findChild<QLineEdit *>(QStringLiteral("Global302"))->echoMode(), QLineEdit::Password);
    pagina.findChild<QLineEdit *>(QStringLiteral("Global152"))->setText(QStringLiteral("smtp.demo.com.mx"));
    pagina.ok()->click();
    EXPECT_FALSE(pagina.isVisible());
    EXPECT_EQ(memoria.enviado(308), QStringLiteral("1"));
    EXPECT_EQ(memoria.enviado(152), QStringLiteral("smtp.demo.com.mx"));
}

// The account's password is stored scrambled, never in clear, and shown again as typed; one an
// older version stored in clear is read as it is. The connection's security is a choice of the page.
TEST_F(PaginasCorreoBitacoraTest, reportMailKeepsThePasswordScrambledAndTheConnectionsSecurity)
{
    memoria.sirve(302, QStringLiteral("antigua-en-claro"));
    memoria.sirve(kGlobalSeguridadCorreo, QStringLiteral("0"));
    memoria.conectar();
    {
        GlobalReportesViaEmail pagina(memoria, derechosPaginasDePrueba(derechos));
        pagina.show();
        auto *clave = pagina.findChild<QLineEdit *>(QStringLiteral("Global302"));
        EXPECT_EQ(clave->text(), QStringLiteral("antigua-en-claro"));
        auto *seguridad = pagina.findChild<VelaKeyCombo *>(QStringLiteral("Global309"));
        ASSERT_NE(seguridad, nullptr);
        EXPECT_EQ(seguridad->count(), 4);
        EXPECT_EQ(seguridad->currentText(), textosSeguridadEmail().at(0));
        clave->setText(QStringLiteral("s3creta!"));
        // The enum value serves as the combo's index and, written as a number, as the stored
        // setting, so the order of the choices has to follow the enum.
        seguridad->setCurrentIndex(int(SeguridadEmail::Implicito));
        pagina.ok()->click();
        EXPECT_FALSE(pagina.isVisible());
    }
    const QString guardada = memoria.enviado(302);
    // The search leaves out the last character typed, so a stored text that kept just the leading
    // part would fail too.
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3creta")));
    EXPECT_EQ(claveCorreoLeida(guardada), QStringLiteral("s3creta!"));
    EXPECT_EQ(memoria.enviado(kGlobalSeguridadCorreo), QString::number(int(SeguridadEmail::Implicito)));

    // Shown again as typed.
    memoria.sirve(302, guardada);
    memoria.sirve(kGlobalSeguridadCorreo, QString::number(int(SeguridadEmail::Implicito)));
    // The first page is gone by now; a new one has to rebuild both values from the stored texts.
    memoria.conectar();
    GlobalReportesViaEmail otra(memoria, derechosPaginasDePrueba(derechos));
    otra.show();
    EXPECT_EQ(otra.findChild<QLineEdit *>(QStringLiteral("Global302"))->text(), QStringLiteral("s3creta!"));
    EXPECT_EQ(otra.findChild<VelaKeyCombo *>(QStringLiteral("Global309"))->currentIndex(),
              int(SeguridadEmail::Implicito));
    captura(otra, QStringLiteral("ReportesEmail_seguridad"));
}

// textoPlantilla shortens a path to its file name when the file lies in the templates folder. The
// first case differs in upper and lower case and in the closing slash and still matches; another
// folder, or an empty templates folder, keeps the full path.
TEST_F(PaginasCorreoBitacoraTest, aTemplateInTheTemplatesFolderIsKeptByItsName)
{
    EXPECT_EQ(GlobalReportesViaEmail::textoPlantilla(QStringLiteral("/srv/Plantillas/aviso.htm"),
                                                     QStringLiteral("/SRV/plantillas/")),
              QStringLiteral("aviso.htm"));
    EXPECT_EQ(GlobalReportesViaEmail::textoPlantilla(QStringLiteral("/srv/otra/aviso.htm"),
                                                     QStringLiteral("/srv/plantillas")),
              QStringLiteral("/srv/otra/aviso.htm"));
    EXPECT_EQ(GlobalReportesViaEmail::textoPlantilla(QStringLiteral("/srv/aviso.htm"), QString()),
              QStringLiteral("/srv/aviso.htm"));

    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    memoria.sirve(61, carpeta.path());
    memoria.conectar();
    GlobalReportesViaEmail pagina(memoria, derechosPaginasDePrueba(derechos));
    pagina.show();
    ModalScript script;
    QString inicial;
    script.answer([&inicial, &carpeta](QDialog &d) {
        auto &dialogo = dynamic_cast<QFileDialog &>(d);
        inicial = dialogo.directory().absolutePath();
        dialogo.selectFile(carpeta.filePath(QStringLiteral("aviso.htm")));
        // The test does not create aviso.htm. done() closes the dialog as accepted without going
        // through QFileDialog's accept(), which can refuse a file that does not exist.
        d.done(QDialog::Accepted);
    });
    pagina.findChild<QPushButton *>(QStringLiteral("Buscar"))->click();
    EXPECT_EQ(inicial, QDir(carpeta.path()).absolutePath());
    EXPECT_EQ(pagina.findChild<QLineEdit *>(QStringLiteral("Global157"))->text(),
              QStringLiteral("aviso.htm"));
}

// The value is 26 bytes in hexadecimal, two digits a byte, lowest bit first: class n sits in byte
// (n - 1) / 8, bit (n - 1) % 8. Class 1 is bit 0 of byte 0, hence "01". In the tail F8FF, the
// three low bits of byte 24 belong to classes 193 to 195, and the bits above them are set as
// filler.
TEST_F(PaginasCorreoBitacoraTest, theLogClassesAreEncodedByTheirNumbers)
{
    GlobalBitacora pagina(memoria, derechosPaginasDePrueba(derechos));
    pagina.setClase(1, true);
    EXPECT_EQ(pagina.textValue(),
              QStringLiteral("01") + QStringLiteral("00").repeated(23) + QStringLiteral("F8FF"));
    EXPECT_EQ(pagina.textValue().size(), 52);
    pagina.prendeTodos();
    EXPECT_EQ(pagina.textValue(), QStringLiteral("FF").repeated(26));
    pagina.apagaTodos();
    // With no class chosen there is no text to give, so textValue throws instead of returning a
    // value made of filler alone.
    EXPECT_THROW(pagina.textValue(), Error);
    pagina.setClase(195, true);
    pagina.invierte();
    EXPECT_TRUE(pagina.clase(194));
    EXPECT_FALSE(pagina.clase(195));

    // A text shorter than 52 digits is accepted; the classes it does not reach go off, including
    // those the inversion above turned on.
    pagina.setTextValue(QStringLiteral("01"));
    EXPECT_TRUE(pagina.clase(1));
    for (int n = 2; n <= GlobalBitacora::kNumClases; ++n) {
        ASSERT_FALSE(pagina.clase(n)) << n;
    }
    // A lone digit makes no whole byte and sets nothing, so class 1, on until now, goes off.
    pagina.setTextValue(QStringLiteral("F"));
    EXPECT_FALSE(pagina.clase(1));
    // Byte 1 is 10 in hexadecimal, which is bit 4: 8 + 4 + 1 gives class 13.
    pagina.setTextValue(QStringLiteral("0010"));
    EXPECT_TRUE(pagina.clase(13));
    EXPECT_THROW(pagina.setTextValue(QStringLiteral("0G")), ConversionError);
    // A general number conversion could take a sign; here both characters of a pair have to be
    // hexadecimal digits.
    EXPECT_THROW(pagina.setTextValue(QStringLiteral("+1")), ConversionError);

    // The visible list is alphabetical.
    auto *lista = pagina.findChild<QListWidget *>(QStringLiteral("cBitacora"));
    ASSERT_EQ(lista->count(), GlobalBitacora::kNumClases);
    for (int i = 1; i < lista->count(); ++i) {
        ASSERT_LE(lista->item(i - 1)->text(), lista->item(i)->text());
    }
}

// The stored "1000" has 10 hexadecimal in byte 0, bit 4, so the page opens with class 5. With the
// list cleared, ok shows a message, sends nothing and stays open; once class 16 is set, the same
// page saves. Class 16 is bit 7 of byte 1, which gives the leading "0080".
TEST_F(PaginasCorreoBitacoraTest, theLogPageSavesItsChoiceAndRefusesAnEmptyOne)
{
    memoria.sirve(126, QStringLiteral("1000"));
    memoria.conectar();
    {
        GlobalBitacora pagina(memoria, derechosPaginasDePrueba(derechos));
        pagina.show();
        captura(pagina, QStringLiteral("Bitacora"));
        EXPECT_TRUE(pagina.clase(5));
        EXPECT_FALSE(pagina.clase(1));
        pagina.apagaTodos();
        DialogScript script;
        script.answer(mrOk);
        pagina.ok()->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].mensaje,
                  QString::fromUtf8("Se tiene que Seleccionar por lo Menos Un Movimiento de Bitácora"));
        EXPECT_TRUE(pagina.isVisible());
        EXPECT_TRUE(memoria.enviados.isEmpty());
        pagina.setClase(16, true);
        pagina.ok()->click();
        EXPECT_FALSE(pagina.isVisible());
    }
    EXPECT_EQ(memoria.servido(126),
              QStringLiteral("0080") + QStringLiteral("00").repeated(22) + QStringLiteral("F8FF"));
    GlobalBitacora otra(memoria, derechosPaginasDePrueba(derechos));
    otra.show();
    EXPECT_TRUE(otra.clase(16));
    EXPECT_FALSE(otra.clase(5));
}

// The page reads its settings when shown, so the script must be ready before show(). "ZZ" cannot
// be decoded, and the failure becomes a message instead of an exception leaving show().
TEST_F(PaginasCorreoBitacoraTest, aLogValueThatIsNotHexadecimalIsReported)
{
    memoria.sirve(126, QStringLiteral("ZZ"));
    memoria.conectar();
    GlobalBitacora pagina(memoria, derechosPaginasDePrueba(derechos));
    DialogScript script;
    script.answer(mrOk);
    pagina.show();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].mensaje.startsWith(QStringLiteral("Error Al Leer Valores Globales")));
}

} // namespace cardo
