/*
 * Checks the terminal configuration from the XML text up to the screens that edit it. The first
 * tests work on plain strings: values are read from a document, written back with the rest
 * untouched, and masked for display. The fixture then opens the data module as administrator and
 * registers an opener that turns the class names requested by the datasets into modal dialogs.
 * Editing a dataset therefore runs a dialog inside the call, and its script must be queued before.
 * Results are mostly read from the database with SQL, so that a value held just by the client
 * cannot pass as saved.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/documento_terminal.h"
#include "sistema/widgets/edit_terminales.h"
#include "sistema/widgets/terminales_pantallas.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace cardo {

// ---- The configuration document ----

TEST(DocumentoTerminalTest, everyShapeReadsAndTakesItsValuesKeepingTheRest)
{
    // volumenLeido is the Volume read from the original text and escrito the exact text expected
    // after writing. New elements go before the closing tag and copy the indentation of their
    // neighbours. When an element is repeated the first counts: 40 is read and replaced while the
    // later 99 stays, and the 9 inside the comment is ignored. In the entities row, &#52; is the
    // character 4, so "&#52;5" reads as 45.
    const struct
    {
        const char *nombre;
        const char *texto;
        const char *volumenLeido;
        const char *escrito;
    } casos[] = {
        {"missing, one per line", "<properties>\n  <Ip>DHCP</Ip>\n</properties>\n", "",
         "<properties>\n  <Ip>DHCP</Ip>\n  <Volume>7</Volume>\n  <WebService>a&amp;b&lt;c&gt;</WebService>\n"
         "</properties>\n"},
        {"empty root written whole", "<properties/>", "",
         "<properties><Volume>7</Volume><WebService>a&amp;b&lt;c&gt;</WebService></properties>"},
        {"self-closing with attribute", "<properties><Volume nivel=\"1\" /><WebService/></properties>", "",
         "<properties><Volume nivel=\"1\" >7</Volume><WebService>a&amp;b&lt;c&gt;</WebService></properties>"},
        {"attributes, unknown elements, comments and declaration kept",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<!-- <Volume>9</Volume> -->\n<properties a=\"x\">"
         "<Extra><Sub>ó</Sub></Extra><Volume b='2'>40</Volume><WebService><![CDATA[http://x?a=1&b=2]]>"
         "</WebService><Volume>99</Volume></properties>",
         "40",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<!-- <Volume>9</Volume> -->\n<properties a=\"x\">"
         "<Extra><Sub>ó</Sub></Extra><Volume b='2'>7</Volume><WebService>a&amp;b&lt;c&gt;</WebService>"
         "<Volume>99</Volume></properties>"},
        {"entities", "<properties><Volume>&#52;5</Volume><WebService>x &amp; y</WebService></properties>",
         "45", "<properties><Volume>7</Volume><WebService>a&amp;b&lt;c&gt;</WebService></properties>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(DocumentoTerminal::lee(texto).valor(QStringLiteral("Volume")),
                  QString::fromUtf8(c.volumenLeido));
        // The value is passed raw and escaped by the writer: a&b<c> becomes a&amp;b&lt;c&gt; in
        // the text. The caller must not escape it beforehand.
        const QString escrito =
            DocumentoTerminal::escribe(texto, {{QStringLiteral("Volume"), QStringLiteral("7")},
                                               {QStringLiteral("WebService"), QStringLiteral("a&b<c>")}});
        EXPECT_EQ(escrito, QString::fromUtf8(c.escrito));
        // Reading the result back closes the circle and must return the same raw values, including
        // for the row whose value was in a CDATA section.
        const DocumentoTerminal leido = DocumentoTerminal::lee(escrito);
        EXPECT_EQ(leido.valor(QStringLiteral("Volume")), QStringLiteral("7"));
        EXPECT_EQ(leido.valor(QStringLiteral("WebService")), QStringLiteral("a&b<c>"));
    }
    // The loop reads WebService after it has been overwritten; this one checks the entity in a
    // document that was not written first.
    EXPECT_EQ(
        DocumentoTerminal::lee(QStringLiteral("<properties><WebService>x &amp; y</WebService></properties>"))
            .valor(QStringLiteral("WebService")),
        QStringLiteral("x & y"));
}

TEST(DocumentoTerminalTest, aTextThatIsNoConfigurationIsRefusedWithItsReason)
{
    // An empty text, a closing tag that does not match, a wrong root and an undeclared entity. XML
    // predefines five entities and nbsp is not among them. motivo is a fragment of the message
    // that tells the user where to look.
    const struct
    {
        const char *texto;
        const char *motivo;
    } casos[] = {
        {"", "está vacía"},
        {"<properties><Volume>1</properties>", "línea 1"},
        {"<config><Volume>1</Volume></config>", "«config» en lugar de «properties»"},
        {"<properties><Ip>&nbsp;</Ip></properties>", "línea 1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Each text goes through both entry points, since writing must refuse a bad document for
        // the same reasons as reading it.
        for (const bool escribe : {false, true}) {
            try {
                if (escribe) {
                    DocumentoTerminal::escribe(QString::fromUtf8(c.texto),
                                               {{QStringLiteral("Volume"), QStringLiteral("2")}});
                } else {
                    DocumentoTerminal::lee(QString::fromUtf8(c.texto));
                }
                // Reached when the call above did not throw, which means that the bad document was
                // accepted.
                ADD_FAILURE() << "accepted";
            } catch (const Error &e) {
                EXPECT_TRUE(e.message().startsWith(
                    QString::fromUtf8("La configuración (XML) de la terminal no es válida")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
            }
        }
    }
    // A value that cannot be character data is refused rather than written.
    EXPECT_THROW(DocumentoTerminal::escribe(QStringLiteral("<properties/>"),
                                            {{QStringLiteral("Ip"), QString(QChar(0x01))}}),
                 Error);
    // The secrets never show, in a good document or in a broken one.
    const QStringList ocultos{QStringLiteral("ProxyPassword"), QStringLiteral("MenuAccessCode")};
    // Only the content of the listed elements is replaced, by a mask of fixed length that does not
    // reveal the size of the value. Attributes stay, an element without content gets no mask, and
    // Ip is left alone because it is not in the list.
    EXPECT_EQ(
        DocumentoTerminal::oculta(QStringLiteral("<properties><ProxyPassword>s3&amp;cr</ProxyPassword>"
                                                 "<MenuAccessCode a='1'>0412</MenuAccessCode><Ip>1</Ip>"
                                                 "<MenuAccessCode/></properties>"),
                                  ocultos),
        QStringLiteral("<properties><ProxyPassword>********</ProxyPassword><MenuAccessCode a='1'>********"
                       "</MenuAccessCode><Ip>1</Ip><MenuAccessCode/></properties>"));
    // The closing tag is cut short, so this text cannot be parsed. The mask has to work on the raw
    // text, because broken documents are shown to the user too.
    EXPECT_EQ(DocumentoTerminal::oculta(QStringLiteral("<properties><ProxyPassword>abc</Proxy"), ocultos),
              QStringLiteral("<properties><ProxyPassword>********</Proxy"));
}

TEST(EditTerminalesTest, zonesMapBothWays)
{
    // The match is exact, including case: "Pacific Standard Time" is index 8, but in lower case it
    // is not recognised and gives 0.
    EXPECT_EQ(EditTerminales::indiceZona(QStringLiteral("Pacific Standard Time (Mexico)")), 7);
    EXPECT_EQ(EditTerminales::indiceZona(QStringLiteral("US Mountain Standard Time")), 3);
    EXPECT_EQ(EditTerminales::indiceZona(QStringLiteral("pacific standard time")), 0);
    EXPECT_EQ(EditTerminales::zonaDeIndice(2), QStringLiteral("Central Standard Time (Mexico)"));
    EXPECT_EQ(EditTerminales::zonaDeIndice(8), QStringLiteral("Pacific Standard Time"));
}

// ---- The dialog and the screens against the demo's terminals ----

class TerminalesTest : public DmSistemaAdministradorTest
{
protected:
    // The company is opened before any screen asks for its data. The rights callback reads
    // sinDerechos on each call, so tests can change it later.
    void SetUp() override
    {
        DmSistemaAdministradorTest::SetUp();
        abreEmpresa();
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            // Index and bit are packed in one number: right 667 with bit 64 becomes 667064. This
            // is unambiguous as long as the bits stay below 1000.
            return !sinDerechos.contains(indice * 1000 + bit);
        };
        // The datasets ask for an editor by class name and the matching dialog runs here on the
        // stack. The call that requested it returns after the dialog closes, and a name that is
        // not listed opens nothing.
        dm->setAbreEdicion([this](const QString &clase) {
            if (clase == EditTerminales::clase()) {
                EditTerminales dialogo(*dm);
                ejecutaModal(dialogo);
            } else if (clase == EditMensajesPorTerminal::clase()) {
                EditMensajesPorTerminal dialogo(*dm);
                ejecutaModal(dialogo);
            } else if (clase == QLatin1String("EditSistListaGrupos")) {
                EditaTabla dialogo(configEditGruposTerminales(*dm));
                ejecutaModal(dialogo);
            } else if (clase == QLatin1String("EditMensajes")) {
                EditaTabla dialogo(configEditMensajes(*dm));
                ejecutaModal(dialogo);
            } else if (clase == EditBitacoraRegBio::clase()) {
                EditBitacoraRegBio dialogo(*dm);
                ejecutaModal(dialogo);
            }
        });
    }
    // The callback captures this fixture, so it is removed before the base class takes the rest
    // down.
    void TearDown() override
    {
        ServiciosForma::actuales().tieneDerecho = {};
        DmSistemaAdministradorTest::TearDown();
    }

    // The session works in the company once a call names it, as it does when a company opens.
    static void abreEmpresa(int usuario = 1, int grupo = 1)
    {
        // The answer is discarded; the call is made for its effect on the session.
        OleVariant campos;
        APIClienteSistema::getSingleton().getGruposAdic(
            appserverTestEmpresa(QStringLiteral("DEMO"), usuario, grupo), campos);
    }

    // Reads the stored document, not the dataset's copy. value(0) gives an empty text when the
    // terminal has no row.
    QString xmlDe(int terminal)
    {
        return filasDe(sistema(),
                       QStringLiteral("SELECT TE_XML FROM TERMINAL WHERE TE_CODIGO = %1").arg(terminal))
            .value(0);
    }
    // Opens the dialog on a terminal and runs the action in it.
    void enDialogo(int terminal, const std::function<void(EditTerminales &)> &accion)
    {
        // The refresh picks up rows that a test changed with direct SQL, and the locate makes the
        // terminal the current row, which is the one modificar opens.
        VelaLookupDataSet &ds = dm->cdsTerminales();
        ds.refrescar();
        ASSERT_TRUE(ds.locate(QStringLiteral("TE_CODIGO"), OleVariant(terminal)));
        ModalScript script;
        script.answer([&](QDialog &forma) {
            // The cast to a reference throws if another kind of dialog was opened, instead of
            // running the action on the wrong window.
            auto &d = dynamic_cast<EditTerminales &>(forma);
            accion(d);
            // Makes sure that the modal loop ends whatever the action left behind. The first
            // Cancel may just undo an edit and keep the window open, so a dialog still visible
            // after it is rejected.
            if (d.isVisible()) {
                d.cancelar()->click();
            }
            if (d.isVisible()) {
                d.reject();
            }
        });
        ds.modificar();
    }
    // Finds the control by the name of its XML element. Both the name and the widget type T must
    // match; the check reports the element when they do not.
    template <class T> T *de(EditTerminales &d, const char *elemento)
    {
        auto *c = qobject_cast<T *>(d.control(QString::fromLatin1(elemento)));
        EXPECT_NE(c, nullptr) << elemento;
        return c;
    }

    // Denied rights, packed as index * 1000 + bit; empty means that everything is allowed.
    QSet<int> sinDerechos;
};

TEST_F(TerminalesTest, everyEditSurvivesOkAndReopeningAndCancelRestores)
{
    const QString original = xmlDe(1);
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    // The default locale belongs to the whole process, so the guard puts it back even when a check
    // leaves the test early.
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(anterior); });
    // German writes decimals with a comma. The document must still be read as 37.5 and written as
    // 37.55 with a point, whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    enDialogo(1, [&](EditTerminales &d) {
        EXPECT_EQ(d.paginas()->currentIndex(), 0);
        EXPECT_EQ(de<QLineEdit>(d, "WebService")->text(),
                  QStringLiteral("http://checadas.demo.local/ws?empresa=DEMO&modo=1"));
        // The leading zero shows that the code is handled as text; taken as a number it would come
        // back as 4120.
        EXPECT_EQ(de<QLineEdit>(d, "MenuAccessCode")->text(), QStringLiteral("04120"));
        EXPECT_EQ(de<QLineEdit>(d, "MenuAccessCode")->echoMode(), QLineEdit::Password);
        EXPECT_DOUBLE_EQ(de<QDoubleSpinBox>(d, "FireRelayTemperatureAbove")->value(), 37.5);
        EXPECT_EQ(de<QComboBox>(d, "FingerPrint")->currentText(), QStringLiteral("ON"));
        EXPECT_TRUE(de<QCheckBox>(d, "ShowPhoto")->isChecked());
        EXPECT_EQ(d.zona()->currentIndex(), 2);
        EXPECT_EQ(d.mac()->text(), QStringLiteral("00:1B:44:11:3A:B7"));
        // The memo shows the document with its secrets masked, neither the proxy password nor the
        // access code.
        EXPECT_FALSE(d.memoXml()->toPlainText().contains(QStringLiteral("Planta2026")));
        EXPECT_FALSE(d.memoXml()->toPlainText().contains(QStringLiteral("04120")));
        testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("edit_terminales"));
        // An edit of each kind of control, then Cancel: all of them back as stored.
        de<QLineEdit>(d, "Ip")->setText(QStringLiteral("10.0.0.9"));
        de<QCheckBox>(d, "ShowPhoto")->setChecked(false);
        EXPECT_TRUE(d.editando());
        d.cancelar()->click();
        // Cancel during an edit restores the controls and leaves the dialog open, so the same
        // dialog can be edited again below.
        EXPECT_FALSE(d.editando());
        EXPECT_EQ(de<QLineEdit>(d, "Ip")->text(), QStringLiteral("DHCP"));
        EXPECT_TRUE(de<QCheckBox>(d, "ShowPhoto")->isChecked());
        // Now kept.
        de<QLineEdit>(d, "Ip")->setText(QStringLiteral("10.0.0.9"));
        de<QLineEdit>(d, "WebService")->setText(QStringLiteral("https://ws?a=1&b=<2>"));
        de<QLineEdit>(d, "MenuAccessCode")->setText(QStringLiteral("00731"));
        de<QLineEdit>(d, "Volume")->setText(QStringLiteral("85"));
        de<QCheckBox>(d, "ShowPhoto")->setChecked(false);
        de<QCheckBox>(d, "UseProxy")->setChecked(true);
        de<QComboBox>(d, "HID")->setCurrentIndex(0);
        de<QDoubleSpinBox>(d, "FireRelayTemperatureAbove")->setValue(37.55);
        d.zona()->setCurrentIndex(7);
        // Setting the index from code does not emit activated, which Qt sends for a choice made by
        // the user, so the test emits it by hand. The same goes for the application combo.
        d.zona()->activated(7);
        d.aplicacion()->setCurrentIndex(2);
        d.aplicacion()->activated(2);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    const QString escrito = xmlDe(1);
    const DocumentoTerminal leido = DocumentoTerminal::lee(escrito);
    // The table mixes edited and untouched elements. ProxyPassword must still be Planta2026: the
    // mask is for display and must not reach the saved text. DNS was not touched either. Index 0
    // of HID is stored as ON, and choosing index 2 as application leaves Identidad at 3.
    const std::pair<const char *, const char *> esperados[] = {{"Ip", "10.0.0.9"},
                                                               {"WebService", "https://ws?a=1&b=<2>"},
                                                               {"MenuAccessCode", "00731"},
                                                               {"Volume", "85"},
                                                               {"ShowPhoto", "false"},
                                                               {"UseProxy", "true"},
                                                               {"HID", "ON"},
                                                               {"FireRelayTemperatureAbove", "37.55"},
                                                               {"Identidad", "3"},
                                                               {"ProxyPassword", "Planta2026"},
                                                               {"DNS", "192.168.10.2"}};
    for (const auto &[e, v] : esperados) {
        EXPECT_EQ(leido.valor(QString::fromLatin1(e)), QString::fromUtf8(v)) << e;
    }
    // The declaration survives the save, and a single Volume shows that the old element was
    // replaced and no second one added.
    EXPECT_TRUE(escrito.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"")));
    EXPECT_EQ(escrito.count(QStringLiteral("<Volume>")), 1);
    EXPECT_NE(escrito, original);
    // filasDe joins the columns of a row with a bar. The zone goes to both zone columns, and index
    // 2 of the application combo is stored as 3.
    EXPECT_EQ(filasDe(sistema(),
                      QStringLiteral("SELECT TE_ZONA, TE_ZONA_ES, TE_APP FROM TERMINAL WHERE TE_CODIGO = 1")),
              QStringList{QStringLiteral("Pacific Standard Time (Mexico)|Pacific Standard Time (Mexico)|3")});
    // Reopened: every control shows what was saved, and a second save of the same row works.
    enDialogo(1, [&](EditTerminales &d) {
        EXPECT_EQ(de<QLineEdit>(d, "Ip")->text(), QStringLiteral("10.0.0.9"));
        EXPECT_EQ(de<QLineEdit>(d, "MenuAccessCode")->text(), QStringLiteral("00731"));
        EXPECT_DOUBLE_EQ(de<QDoubleSpinBox>(d, "FireRelayTemperatureAbove")->value(), 37.55);
        EXPECT_FALSE(de<QCheckBox>(d, "ShowPhoto")->isChecked());
        EXPECT_EQ(de<QComboBox>(d, "HID")->currentIndex(), 0);
        EXPECT_EQ(d.zona()->currentIndex(), 7);
        // The second save starts from the document written by the first one. Afterwards the new
        // DNS and the earlier Ip must both be there, so a save does not bring back old values.
        de<QLineEdit>(d, "DNS")->setText(QStringLiteral("8.8.8.8"));
        d.ok()->click();
    });
    EXPECT_EQ(DocumentoTerminal::lee(xmlDe(1)).valor(QStringLiteral("DNS")), QStringLiteral("8.8.8.8"));
    EXPECT_EQ(DocumentoTerminal::lee(xmlDe(1)).valor(QStringLiteral("Ip")), QStringLiteral("10.0.0.9"));
}

TEST_F(TerminalesTest, aShortDocumentGetsEveryElementAndTheTypeDecidesTheDevices)
{
    // A zone that the list does not know shows as it is and stays when untouched.
    sqlExec(sistema(),
            QStringLiteral("UPDATE TERMINAL SET TE_ZONA = 'Hawaiian Standard Time' WHERE TE_CODIGO = 2"));
    // Only the exact texts switch on: "on" and "True" do not, and a volume that is no number reads 0.
    sqlExec(sistema(),
            QStringLiteral("UPDATE TERMINAL SET TE_XML = REPLACE(TE_XML, '</properties>', "
                           "'<ProxReader>on</ProxReader><ShowPhoto>True</ShowPhoto><Volume>alto</Volume>"
                           "</properties>') WHERE TE_CODIGO = 2"));
    // The dialog refreshes first, so it opens on the two changes made just above with SQL.
    enDialogo(2, [&](EditTerminales &d) {
        EXPECT_EQ(d.zona()->currentText(), QStringLiteral("Hawaiian Standard Time"));
        EXPECT_EQ(de<QComboBox>(d, "ProxReader")->currentText(), QStringLiteral("OFF"));
        EXPECT_FALSE(de<QCheckBox>(d, "ShowPhoto")->isChecked());
        EXPECT_EQ(de<QLineEdit>(d, "Volume")->text(), QStringLiteral("0"));
        // The templates of this terminal asked for again.
        EXPECT_TRUE(d.sincronizar()->isEnabled());
        {
            DialogScript cajas;
            // The first answer confirms the question and the second closes the notice that follows
            // it.
            cajas.answer({mrYes, mrOk});
            d.sincronizar()->click();
            ASSERT_EQ(cajas.shown().size(), 2U);
            EXPECT_EQ(cajas.shown()[1].mensaje, QStringLiteral("Terminal sincronizada"));
        }
        // A facial-recognition terminal: no devices nor proxy.
        for (const char *e : {"Volume", "ProxyPassword", "HID", "FingerVerify"}) {
            // The label is disabled together with its control, so both are checked for each
            // element.
            EXPECT_FALSE(d.control(QString::fromLatin1(e))->isEnabled()) << e;
            EXPECT_FALSE(d.etiqueta(QString::fromLatin1(e))->isEnabled()) << e;
        }
        EXPECT_TRUE(d.control(QStringLiteral("WebService"))->isEnabled());
        // The temperature's controls follow their checks.
        EXPECT_FALSE(d.control(QStringLiteral("IsFahrenheit"))->isEnabled());
        // The controls depend on each other in two steps: the camera check enables the Fahrenheit
        // option, while the relay duration also waits for the relay check.
        de<QCheckBox>(d, "UseTemperatureCamera")->setChecked(true);
        EXPECT_TRUE(d.control(QStringLiteral("IsFahrenheit"))->isEnabled());
        EXPECT_FALSE(d.control(QStringLiteral("RelayDuration"))->isEnabled());
        de<QCheckBox>(d, "FireRelayOnTemperature")->setChecked(true);
        EXPECT_TRUE(d.control(QStringLiteral("RelayDuration"))->isEnabled());
        de<QLineEdit>(d, "RelayDuration")->setText(QStringLiteral("12"));
        de<QLineEdit>(d, "DuplicateMessage")->setText(QString::fromUtf8("Ya comió"));
        d.ok()->click();
        // Moving to a fingerprint terminal enables them again.
        dm->cdsTerminales().locate(QStringLiteral("TE_CODIGO"), OleVariant(1));
        // The dialog is still open after OK and follows the dataset's current row, so the locate
        // from outside reloads its controls for terminal 1.
        EXPECT_TRUE(d.control(QStringLiteral("Volume"))->isEnabled());
        EXPECT_EQ(de<QLineEdit>(d, "Ip")->text(), QStringLiteral("DHCP"));
    });
    // The unknown zone was shown but not chosen again, so the save must keep it instead of
    // replacing it with one from the list.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT TE_ZONA FROM TERMINAL WHERE TE_CODIGO = 2")),
              QStringList{QStringLiteral("Hawaiian Standard Time")});
    // The request names terminal 2 alone; the other terminals were not asked to synchronise.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT TE_CODIGO FROM TERM_SOLICITUD")), QStringList{"2"});
    const QString escrito = xmlDe(2);
    const DocumentoTerminal leido = DocumentoTerminal::lee(escrito);
    // Saving writes what the controls showed, so the texts that were not understood are
    // normalised: "alto" becomes 0, "on" becomes OFF and "True" becomes false. Elements the
    // document lacked are added, and counting each start tag shows that none was duplicated.
    for (const auto &[e, v] :
         {std::pair{"RelayDuration", "12"}, std::pair{"DuplicateMessage", "Ya comió"},
          std::pair{"Ip", "192.168.10.41"}, std::pair{"TimeOut", "20"}, std::pair{"Volume", "0"},
          std::pair{"ProxReader", "OFF"}, std::pair{"ShowPhoto", "false"},
          std::pair{"AutenticateMessage", "Buen provecho"}, std::pair{"Identidad", "2"}}) {
        EXPECT_EQ(leido.valor(QString::fromLatin1(e)), QString::fromUtf8(v)) << e;
        EXPECT_EQ(escrito.count(QStringLiteral("<%1>").arg(QLatin1String(e))), 1) << e;
    }
}

TEST_F(TerminalesTest, aBrokenDocumentIsSaidAndNeverRewritten)
{
    // Volume is opened but not closed, so the document cannot be parsed.
    const QString roto = QStringLiteral("<properties><Volume>4</properties>");
    sqlExec(sistema(), QStringLiteral("UPDATE TERMINAL SET TE_XML = ? WHERE TE_CODIGO = 3"), {roto});
    DialogScript cajas;
    // Queued before the dialog opens, because the error is reported while the terminal loads,
    // ahead of the action below.
    cajas.answer(mrOk);
    enDialogo(3, [&](EditTerminales &d) {
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_TRUE(cajas.shown()[0].mensaje.startsWith(
            QString::fromUtf8("La configuración (XML) de la terminal no es válida")));
        // The page is disabled because there are no values to show in it. The memo still shows the
        // text as it is, so the user can see what is wrong.
        EXPECT_FALSE(d.paginas()->widget(1)->isEnabled());
        EXPECT_EQ(d.memoXml()->toPlainText(), roto);
        auto *nombre = d.findChild<QLineEdit *>(QStringLiteral("TE_NOMBRE"));
        ASSERT_NE(nombre, nullptr);
        // The name is changed through the dataset, which puts the row in edit mode. It is an
        // ordinary column and can be saved even though the document cannot be read.
        dm->cdsTerminales().edit();
        dm->cdsTerminales().field(QStringLiteral("TE_NOMBRE")).setAsString(QStringLiteral("Caseta Sur"));
        d.ok()->click();
    });
    // The name was saved and the broken text is identical, byte for byte: the save must not
    // replace it with a document made from empty controls.
    EXPECT_EQ(xmlDe(3), roto);
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT TE_NOMBRE FROM TERMINAL WHERE TE_CODIGO = 3")),
              QStringList{QStringLiteral("Caseta Sur")});
}

TEST_F(TerminalesTest, theTerminalsScreenFiltersAndLeavesRequestsByRight)
{
    // Right 667 with bit 64 is denied before the screen is built, and both request buttons must
    // come up disabled.
    sinDerechos = {667 * 1000 + 64};
    Terminales pantalla(*dm, {});
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    testing::capturaSiSePide(&pantalla, QStringLiteral("terminales"));
    EXPECT_FALSE(pantalla.sincronizar()->isEnabled());
    EXPECT_FALSE(pantalla.importar()->isEnabled());
    VelaLookupDataSet &ds = dm->cdsTerminales();
    // Walks the filtered dataset and joins the codes in its own order, so the expected texts check
    // the order as well as the rows.
    const auto codigos = [&ds] {
        QStringList c;
        for (ds.first(); !ds.eof(); ds.next()) {
            c << ds.field(QStringLiteral("TE_CODIGO")).asString();
        }
        return c.join(u',');
    };
    // Index 2 leaves terminal 3, index 1 leaves 1 and 2, and index 0 shows them all. Index 0 goes
    // last, which also checks that the filter is removed again.
    for (const auto &[indice, esperado] : {std::pair{2, "3"}, std::pair{1, "1,2"}, std::pair{0, "1,2,3"}}) {
        pantalla.activo()->setCurrentIndex(indice);
        EXPECT_EQ(codigos(), QLatin1String(esperado)) << indice;
    }
    // A new screen is opened once the right is back, so its buttons are worked out with the right
    // granted.
    sinDerechos.clear();
    Terminales conDerecho(*dm, {});
    ASSERT_TRUE(conDerecho.doConnect());
    EXPECT_TRUE(conDerecho.sincronizar()->isEnabled());
    DialogScript cajas;
    // Yes and OK serve the synchronisation; the No declines the question of the diagnosis, of
    // which just the title is checked.
    cajas.answer({mrYes, mrOk, mrNo});
    conDerecho.sincronizar()->click();
    conDerecho.diagnostico()->click();
    ASSERT_EQ(cajas.shown().size(), 3U);
    EXPECT_EQ(cajas.shown()[1].mensaje,
              QString::fromUtf8(
                  "Fue enviada la solicitud de actualización de plantillas en todas las terminales."));
    EXPECT_EQ(cajas.shown()[2].titulo, QString::fromUtf8("Diagnóstico de terminales"));
    // A request for all the terminals is a single row with code -1, not one row for each terminal.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT TE_CODIGO FROM TERM_SOLICITUD")),
              QStringList{QStringLiteral("-1")});
}

TEST_F(TerminalesTest, aGroupsTerminalsChangeThroughTheirList)
{
    SistDispPorGrupo pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // Without a group there is nothing to add terminals to, so the button waits until a key has
    // been validated.
    EXPECT_FALSE(pantalla.agregarTerminal()->isEnabled());
    pantalla.grupo()->setLlave(QStringLiteral("PLANTA"));
    // Setting the key is not taken as enough: validKey is called to make the screen act on it, as
    // leaving the field would.
    pantalla.grupo()->validKey();
    EXPECT_TRUE(pantalla.agregarTerminal()->isEnabled());
    EXPECT_EQ(dm->cdsTermPorGrupo().recordCount(), 2);
    testing::capturaSiSePide(&pantalla, QStringLiteral("terminales_por_grupo"));
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &lista = dynamic_cast<ListadoDispositivos &>(forma);
        // The count is asserted first because the loop and the item lookups below rely on exactly
        // three entries.
        ASSERT_EQ(lista.lista()->count(), 3);
        QStringList marcados;
        for (int i = 0; i < 3; ++i) {
            marcados << QString::number(lista.lista()->item(i)->checkState() == Qt::Checked);
        }
        // The list opens with the present members checked: terminals 1 and 3, matching the two
        // rows counted before.
        EXPECT_EQ(marcados, (QStringList{"1", "0", "1"}));
        testing::capturaSiSePide(&lista, QStringLiteral("lista_terminales"));
        // Everything is cleared and the second terminal checked, so the accepted list shares
        // nothing with the old one. The save must remove 1 and 3 as well as add 2.
        lista.apagarTodos()->click();
        lista.lista()->item(1)->setCheckState(Qt::Checked);
        lista.ok()->click();
    });
    pantalla.agregarTerminal()->click();
    EXPECT_EQ(filas(QStringLiteral("SELECT TE_CODIGO FROM TERM_GPO WHERE GP_CODIGO = 'PLANTA'")),
              QStringList{QStringLiteral("2")});
    // The screen's own dataset went from two rows to one without a refresh from the test.
    EXPECT_EQ(dm->cdsTermPorGrupo().recordCount(), 1);
    // The screen's own add points to the button.
    DialogScript cajas;
    cajas.answer(mrOk);
    pantalla.doInsert();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8("Por favor utilizar el botón de Agregar Terminales"));
}

TEST_F(TerminalesTest, messagesNeedATerminalAndApplyingOneSavesTheEmptyNextDate)
{
    MensajesPorTerminal pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // With no terminal chosen the list is empty, and adding is refused with a message because the
    // new row would belong to no terminal.
    EXPECT_EQ(dm->cdsMensajesPorTerminal().recordCount(), 0);
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        pantalla.doInsert();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("Es necesario especificar una terminal"));
    }
    pantalla.terminal()->setLlave(QStringLiteral("1"));
    pantalla.terminal()->validKey();
    ASSERT_EQ(dm->cdsMensajesPorTerminal().recordCount(), 1);
    EXPECT_EQ(dm->cdsMensajesPorTerminal().field(QStringLiteral("TM_NEXTHOR")).displayText(),
              QStringLiteral("07:30"));
    testing::capturaSiSePide(&pantalla, QStringLiteral("mensajes_por_terminal"));
    DialogScript cajas;
    // Both answers are needed because the edit is still unsaved when the message is applied: one
    // Yes saves it, the other confirms applying.
    cajas.answer({mrYes, mrYes});
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditMensajesPorTerminal &>(forma);
        EXPECT_TRUE(d.porHora()->isChecked());
        EXPECT_FALSE(d.espera()->isEnabled());
        EXPECT_TRUE(d.aplicar()->isEnabled());
        testing::capturaSiSePide(&d, QStringLiteral("edit_mensajes_por_terminal"));
        // While editing it asks to save first, then whether to apply.
        d.porHora()->click();
        // Applying is disabled during an edit, and a click on a disabled button does nothing, so
        // the test calls the handler directly to reach the question about saving.
        EXPECT_FALSE(d.aplicar()->isEnabled());
        d.aplicaMensaje();
        d.reject();
    });
    pantalla.doEdit();
    ASSERT_EQ(cajas.shown().size(), 2U);
    EXPECT_EQ(cajas.shown()[1].mensaje,
              QString::fromUtf8("Se aplicará el mensaje a la terminal actual\r\n¿Desea continuar?"));
    // COALESCE turns a null into a visible word, which proves that the next date was stored as
    // null and not as some default date. The N comes from the box that was unticked.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT TM_NEXTXHR, COALESCE(TM_NEXT, 'vacía') FROM TERM_MSG "
                                                "WHERE TE_CODIGO = 1")),
              QStringList{QString::fromUtf8("N|vacía")});
}

TEST_F(TerminalesTest, theLogLoadsTheDatesShownFirstAndOnRefresh)
{
    // The current date is passed in as a function, so the default range is 2 March 2026 whatever
    // day the test runs.
    BitacoraRegBio pantalla(
        *dm, [] { return DateTime::fromQDate(QDate(2026, 3, 2)); }, &dm->cdsEmpresasLookUp());
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    // Looks a query parameter up by name and gives its date without the time. The name has to
    // exist among the parameters.
    const auto fecha = [&pantalla](const char *nombre) {
        return pantalla.parametros()
            .at(pantalla.parametros().indexOf(QString::fromLatin1(nombre)))
            .value.toDateTime()
            .toQDate();
    };
    EXPECT_EQ(fecha("FechaInicio"), QDate(2026, 3, 2));
    EXPECT_EQ(fecha("FechaFin"), QDate(2026, 3, 2));
    // These rows are there without a click on refresh: opening the screen loads the default range
    // by itself.
    EXPECT_EQ(dm->cdsBitacoraBio().recordCount(), 7);
    testing::capturaSiSePide(&pantalla, QStringLiteral("bitacora_terminales"));
    pantalla.terminal()->setLlave(QStringLiteral("3"));
    // Changing a filter loads nothing by itself in this test; each change is followed by a refresh
    // before the rows are counted.
    pantalla.refrescar()->click();
    ASSERT_EQ(dm->cdsBitacoraBio().recordCount(), 1);
    EXPECT_EQ(dm->cdsBitacoraBio().field(QStringLiteral("CH_RELOJ")).asString(), QStringLiteral("3"));
    pantalla.inicio()->setValue(DateTime::fromQDate(QDate(2026, 3, 3)));
    pantalla.fin()->setValue(DateTime::fromQDate(QDate(2026, 3, 3)));
    pantalla.refrescar()->click();
    EXPECT_EQ(dm->cdsBitacoraBio().recordCount(), 0);
    // Just the start goes back, so the range is now 2 to 3 March. With the terminal cleared, the
    // single row left is due to the message text.
    pantalla.inicio()->setValue(DateTime::fromQDate(QDate(2026, 3, 2)));
    pantalla.terminal()->setLlave(QString());
    pantalla.mensaje()->setText(QStringLiteral("fuera de línea"));
    pantalla.refrescar()->click();
    ASSERT_EQ(dm->cdsBitacoraBio().recordCount(), 1);
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditBitacoraRegBio &>(forma);
        EXPECT_EQ(d.valor("CH_RELOJ"), QStringLiteral("1"));
        EXPECT_EQ(d.detalle()->toPlainText(), QString::fromUtf8("Checada registrada fuera de línea"));
        // The detail is for reading: OK is hidden and Cancel is the way out.
        EXPECT_FALSE(d.ok()->isVisible());
        testing::capturaSiSePide(&d, QStringLiteral("detalle_mensaje"));
        d.cancelar()->click();
    });
    pantalla.doEdit();
    DialogScript cajas;
    cajas.answer(mrOk);
    // The log cannot be edited from the screen either, so a deletion ends in a message.
    pantalla.doDelete();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("Esta acción no es permitida en la bitácora"));
}

TEST_F(TerminalesTest, eachScreenReadsAndWritesUnderItsOwnRight)
{
    // The limited user may only see the messages scheduled on the terminals.
    for (const int derecho : {643, 651, 652, 665, 666, 667}) {
        // 666 is left with the right to consult and the other five with nothing, so what still
        // works below must be covered by that one right.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), derecho,
                                       derecho == 666 ? DerechoConsulta : 0);
    }
    // The data module of the administrator goes away before the login changes the session, and a
    // new one is built for the limited user.
    dm.reset();
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ContextoAdministracion c;
    c.empresa = [] { return appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2); };
    c.grupoActivo = [] { return 2; };
    c.usuario = [] { return 2; };
    // The client side claims every right, so the refusals checked below have to come from the
    // server.
    c.tieneDerecho = [](int, int) { return true; };
    ContextoSistema datos;
    datos.empresa = c.empresa;
    datos.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
    datos.grupoActivo = c.grupoActivo;
    datos.globalBooleano = [](int) { return false; };
    dm = std::make_unique<DmSistema>(std::move(c), std::move(datos));
    // The new login has to name its company again, now as user 2 of group 2.
    abreEmpresa(2, 2);
    // The terminals and the messages are read for the lookups of its screen.
    dm->cdsTerminales().refrescar();
    EXPECT_EQ(dm->cdsTerminales().recordCount(), 3);
    dm->cdsMensajes().refrescar();
    EXPECT_EQ(dm->cdsMensajes().recordCount(), 2);
    // The filter is set before the refresh because it decides which terminal's messages are
    // requested.
    dm->setFiltroTerminal(MensajesPorTerminal::filtroMensajes(QStringLiteral("2")));
    dm->cdsMensajesPorTerminal().refrescar();
    EXPECT_EQ(dm->cdsMensajesPorTerminal().recordCount(), 1);
    // Nothing else: no terminal saved, no message of the catalogue, no log.
    dm->cdsTerminales().edit();
    dm->cdsTerminales().field(QStringLiteral("TE_NOMBRE")).setAsString(QStringLiteral("Otra"));
    // The edit is accepted locally and refused when it is sent. The change would stay pending, so
    // it is cancelled before going on.
    EXPECT_THROW(dm->cdsTerminales().enviar(), Error);
    dm->cdsTerminales().cancelUpdates();
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT TE_NOMBRE FROM TERMINAL WHERE TE_CODIGO = 1")),
              QStringList{QStringLiteral("Entrada Planta")});
    VelaParams p;
    p.addDate(QStringLiteral("FechaInicio"), DateTime::fromQDate(QDate(2026, 3, 2)));
    p.addDate(QStringLiteral("FechaFin"), DateTime::fromQDate(QDate(2026, 3, 2)));
    EXPECT_THROW(dm->cargaBitacora(p), Error);
    // Here -1 asks for all the terminals at once, the same code the request table holds after a
    // general synchronisation.
    EXPECT_THROW(dm->reiniciaTerminales(-1), Error);
}

TEST_F(TerminalesTest, groupsAndMessagesAreKeptThroughTheirDialogs)
{
    PantallaTabla grupos(configPantallaGruposTerminales(*dm));
    ASSERT_TRUE(grupos.doConnect());
    grupos.show();
    testing::capturaSiSePide(&grupos, QStringLiteral("grupos_terminales"));
    // An empty aviso means that no box is expected. The same description is used in both rows, so
    // the code alone makes the difference.
    const struct
    {
        const char *codigo;
        const char *aviso;
    } casos[] = {{"", "El código no puede quedar vacío"}, {"NORTE", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        DialogScript cajas;
        cajas.answer(mrOk);
        ModalScript script;
        script.answer([&](QDialog &forma) {
            auto &d = dynamic_cast<EditaTabla &>(forma);
            auto *codigo = qobject_cast<QLineEdit *>(d.control(QStringLiteral("GP_CODIGO")));
            ASSERT_NE(codigo, nullptr);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Grupos"));
            VelaLookupDataSet &ds = dm->cdsListaGrupos();
            // The fields are filled through the dataset, the way the data-aware controls would;
            // the lookup of the control above checks that the code has a text box.
            ds.field(QStringLiteral("GP_CODIGO")).setAsString(QString::fromLatin1(c.codigo));
            ds.field(QStringLiteral("GP_DESCRIP")).setAsString(QStringLiteral("Nave norte"));
            testing::capturaSiSePide(&d, QStringLiteral("edit_grupos_terminales"));
            d.ok()->click();
            // A refused save leaves the row in edit mode. The edit is cancelled first so that the
            // rejection finds nothing pending, and the next round starts without a half-made row.
            if (d.editando()) {
                d.cancelar()->click();
            }
            d.reject();
        });
        grupos.doInsert();
        if (*c.aviso != 0) {
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.aviso));
        }
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT GP_DESCRIP FROM GRUPOTERM WHERE GP_CODIGO = 'NORTE'")),
              QStringList{QStringLiteral("Nave norte")});
    // The refused group left no row behind, not even one with an empty code.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM GRUPOTERM WHERE GP_CODIGO = ''")), QStringList{"0"});

    // A message of the catalogue starts active; a code below 1 is refused.
    VelaLookupDataSet &mensajes = dm->cdsMensajes();
    mensajes.conectar();
    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<EditaTabla &>(forma);
        // The new row is active before anything has been typed, so the value is a default and not
        // a choice of the user.
        EXPECT_EQ(mensajes.field(QStringLiteral("DM_ACTIVO")).asString(), QStringLiteral("S"));
        mensajes.field(QStringLiteral("DM_MENSAJE")).setAsString(QStringLiteral("Feliz cumpleaños"));
        testing::capturaSiSePide(&d, QStringLiteral("edit_mensajes"));
        // This first OK has a text but no valid code, so it is refused and the dialog stays open.
        // With code 3 the second OK saves the same row, without typing the message again.
        d.ok()->click();
        mensajes.field(QStringLiteral("DM_CODIGO")).setAsInteger(3);
        mensajes.field(QStringLiteral("DM_SLEEP")).setAsInteger(15);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        d.reject();
    });
    // Adding opens the dialog through the registered opener and returns when it closes. The single
    // box shown is the refusal of the first OK.
    mensajes.agregar();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("El código no puede quedar vacío"));
    EXPECT_EQ(
        filasDe(sistema(),
                QStringLiteral("SELECT DM_MENSAJE, DM_SLEEP, DM_ACTIVO FROM MENSAJE WHERE DM_CODIGO = 3")),
        QStringList{QString::fromUtf8("Feliz cumpleaños|15|S")});
}

} // namespace cardo
