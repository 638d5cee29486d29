/*
 * Drives the device list, the station configuration dialog, the device edit dialog and the copy
 * wizard through their own widgets, then compares messages, client data sets and server tables
 * with what is expected. The fixture turns the data module's edit requests into real modal dialogs
 * by class name and answers one right from a flag that a test can flip. Since a modal dialog
 * blocks its caller, a test queues its callbacks and button answers before the call that opens the
 * dialog. Results are read back with SQL as well as from the screen, so a change that stayed in
 * memory would be noticed.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/sist_lst_dispositivos.h"
#include "sistema/widgets/wiz_sist_copiar_configuracion_cafeteria.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace cardo {

// The device list and the station configuration against the demo's devices: CAF1 configured, CAF2 a
// cafeteria without configuration and the gatehouse CAS1.
class SistLstDispositivosTest : public DmSistemaAdministradorTest
{
protected:
    // The base SetUp runs first because the steps after it work on dm.
    void SetUp() override
    {
        DmSistemaAdministradorTest::SetUp();
        // Denies a single pair, kDerecho with kBitConfigurar, and only while configura is false;
        // other pairs get true. The lambda holds this rather than a copy of the flag, so a change
        // made in the middle of a test counts from the next question on.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !(indice == SistLstDispositivos::kDerecho && bit == SistLstDispositivos::kBitConfigurar) ||
                   configura;
        };
        dm->setGafeteAdministrador(QStringLiteral("ADMN"));
        // The class name is recorded before a dialog is built, so a request that matches neither
        // branch still leaves its trace in abiertas. Each dialog lives on the stack of this call
        // and is gone once ejecutaModal returns; a test may touch it only inside its script
        // callback.
        dm->setAbreEdicion([this](const QString &clase) {
            abiertas << clase;
            if (clase == QLatin1String("FormaConfigura")) {
                FormaConfigura dialogo(*dm);
                ejecutaModal(dialogo);
            } else if (clase == QLatin1String("EditSistLstDispositivos")) {
                EditSistLstDispositivos dialogo(*dm);
                ejecutaModal(dialogo);
            }
        });
    }

    // Moves the data set's cursor, which the screen and the field reads that follow depend on; a
    // false result means that they would work on some other row, so callers assert it.
    static bool ubica(ClientDataSet &ds, const char *nombre)
    {
        return ds.locate(QStringLiteral("DI_NOMBRE"), OleVariant(QString::fromLatin1(nombre)));
    }
    // Asks the server table, not the list in memory. With no matching row value(0) gives an empty
    // string, which differs from any real status.
    QString status(const char *nombre)
    {
        return filasDe(sistema(), QStringLiteral("SELECT STATUS FROM DISPOSIT WHERE DI_NOMBRE = '%1'")
                                      .arg(QLatin1String(nombre)))
            .value(0);
    }

    bool configura = true;
    // Class names in the order they were requested; an empty list proves that no edit request was
    // made.
    QStringList abiertas;
};

TEST_F(SistLstDispositivosTest, configuringIsForCafeteriasOnlyAndNeedsItsOwnBit)
{
    SistLstDispositivos pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    QStringList titulos;
    for (int c = 0; c < pantalla.grid()->model()->columnCount(); ++c) {
        titulos << pantalla.grid()->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Identificador", "Tipo", "Descripción", "IP/Computadora",
                                    "Status configuración"}));
    testing::capturaSiSePide(&pantalla, QStringLiteral("sist_lst_dispositivos"));
    VelaClientDataSet &ds = dm->cdsSistLstDispositivos();
    // The order matters: CAF1 comes last, so the loop leaves the cursor on a row whose button is
    // enabled, as the click further down needs.
    const struct
    {
        const char *nombre;
        bool habilitado;
    } cases[] = {{"CAS1", false}, {"CAF2", true}, {"CAF1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(ubica(ds, c.nombre));
        EXPECT_EQ(pantalla.configurar()->isEnabled(), c.habilitado);
    }
    // The right is withdrawn after the button was enabled. The click therefore reaches the
    // handler, which has to ask for the right itself; QPushButton ignores click() while it is
    // disabled.
    configura = false;
    DialogScript cajas;
    cajas.answer(mrOk);
    pantalla.configurar()->click();
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Lista de Dispositivos"));
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8("No tiene derechos para modificar \r\nconfiguraciones de cafetería."));
    // The refusal comes before the edit request, so FormaConfigura was never asked for.
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(SistLstDispositivosTest, aNewStationStartsFromTheDefaultsAndIsConfiguredOnceTheServerTookIt)
{
    SistLstDispositivos pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    VelaClientDataSet &ds = dm->cdsSistLstDispositivos();
    ASSERT_TRUE(ubica(ds, "CAF2"));
    // Each answer is a callback run against the next modal dialog. An ASSERT that fails inside one
    // leaves only that callback, and if no dialog opened the expectations would not run at all,
    // which is why pendingAnswers() is compared with 0 afterwards.
    ModalScript script;
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<FormaConfigura &>(forma);
        VelaClientDataSet &config = dm->cdsConfiguracionCafeteria();
        // CAF2 has no stored configuration, so the values from here to CF_TCOM_9 are the defaults
        // that a new record gets.
        EXPECT_EQ(config.field(QStringLiteral("CF_NOMBRE")).asString(), QStringLiteral("CAF2"));
        EXPECT_EQ(d.editTipoComida()->value(), 1);
        EXPECT_EQ(d.nombreTipoComida()->text(), QStringLiteral("Tipo de Comida #1"));
        EXPECT_EQ(config.field(QStringLiteral("CF_T_ESP")).asInteger(), 60);
        EXPECT_EQ(d.barraVelocidad()->value(), 5);
        EXPECT_TRUE(d.teclado()->isChecked());
        EXPECT_EQ(config.field(QStringLiteral("CF_GAFETE")).asString(), QStringLiteral("ADMN"));
        for (const char *vista : {"CF_FOTO", "CF_COM", "CF_SIG_COM"}) {
            // The check boxes are found by object name, which equals the name of their field;
            // renaming a widget breaks this lookup.
            auto *check = d.findChild<QCheckBox *>(QLatin1String(vista));
            ASSERT_NE(check, nullptr) << vista;
            EXPECT_TRUE(check->isChecked()) << vista;
        }
        EXPECT_EQ(config.field(QStringLiteral("CF_TCOM_9")).asString(), QStringLiteral("Tipo de Comida #9"));
        testing::capturaPestanasSiSePide(&d, d.pageControl(), QStringLiteral("forma_configura"));
        // Limits: clearing the screen in fewer than 3 seconds is refused.
        config.field(QStringLiteral("CF_T_ESP")).setAsInteger(2);
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QStringLiteral("El valor para limpiar pantalla no debe ser menor a 3 segundos"));
        config.field(QStringLiteral("CF_T_ESP")).setAsInteger(3);
        config.field(QStringLiteral("CF_TCOM_4")).setAsString(QStringLiteral("Cena"));
        d.barraVelocidad()->setValue(7);
        // An event of Tuesday.
        d.semana()->setCurrentIndex(2);
        VelaClientDataSet &calendario = dm->cdsCalendarioCafeteria();
        calendario.append();
        calendario.field(QStringLiteral("HORA")).setText(QStringLiteral("1930"));
        // ACCION counts from 0 while the CF_TCOM fields count from 1, so 3 points to CF_TCOM_4,
        // renamed to Cena above. The second opening checks that very text.
        calendario.field(QStringLiteral("ACCION")).setAsInteger(3);
        calendario.post();
        // Taken by the server, OK closes the dialog (it has no Cancel button).
        d.ok()->click();
        // No pending changes means that the server accepted them; after a refusal the count stays
        // above 0, as the next test shows.
        EXPECT_EQ(config.changeCount(), 0);
        EXPECT_FALSE(d.isVisible());
    });
    pantalla.configuraCafeteria();
    EXPECT_EQ(script.pendingAnswers(), 0);
    // The columns of a row come joined with a bar: 3 from the field, 7 from the slider, Cena from
    // the renamed meal. The S in CF_CAMBIOS is not set by the test; it is written along with the
    // configuration.
    EXPECT_EQ(
        filasDe(sistema(), QStringLiteral("SELECT CF_T_ESP, CF_VELOCI, CF_TCOM_4, CF_CAMBIOS FROM CAF_CONFIG "
                                          "WHERE CF_NOMBRE = 'CAF2'")),
        QStringList{QStringLiteral("3|7|Cena|S")});
    EXPECT_EQ(filasDe(sistema(),
                      QStringLiteral("SELECT SEMANA, HORA, ACCION FROM CAF_CALEND WHERE CF_NOMBRE = 'CAF2'")),
              QStringList{QStringLiteral("2|1930|3")});
    // The open list shows the new status without being reloaded by the test, and the next line
    // confirms that the table holds it too.
    EXPECT_EQ(ds.field(QStringLiteral("STATUS")).displayText(), QStringLiteral("Configurada"));
    EXPECT_EQ(status("CAF2"), QStringLiteral("1"));

    // Opened again: the renamed meal type names its events; the whole week lists none of Tuesday's;
    // closing without a change asks nothing and edits nothing.
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<FormaConfigura &>(forma);
        VelaClientDataSet &calendario = dm->cdsCalendarioCafeteria();
        EXPECT_FALSE(dm->cdsConfiguracionCafeteria().isEditing());
        // The count goes from 0 to 1 only because the day selector moves to index 2, so the rows
        // shown follow the selector.
        EXPECT_EQ(calendario.recordCount(), 0);
        d.semana()->setCurrentIndex(2);
        ASSERT_EQ(calendario.recordCount(), 1);
        EXPECT_EQ(calendario.field(QStringLiteral("ACCION")).displayText(), QStringLiteral("Cena"));
        d.close();
    });
    // Has no answers queued and stays alive during the call, so that a question asked on closing
    // would appear in shown().
    DialogScript sinCajas;
    pantalla.configuraCafeteria();
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_TRUE(sinCajas.shown().empty());

    // A configured cafeteria keeps its type in the device dialog; the gatehouse may change it.
    for (const auto &[nombre, habilitado] : {std::pair{"CAF2", false}, std::pair{"CAS1", true}}) {
        ASSERT_TRUE(ubica(ds, nombre));
        // habilitado is copied with an initialiser because C++17 does not let a lambda capture a
        // structured binding.
        script.answer([&, habilitado = habilitado](QDialog &forma) {
            auto &d = dynamic_cast<EditSistLstDispositivos &>(forma);
            EXPECT_EQ(d.tipo()->isEnabled(), habilitado);
            d.cancelar()->click();
        });
        // Goes through the edit hook of the fixture, which opens EditSistLstDispositivos on the
        // row just located.
        ds.modificar();
    }
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST_F(SistLstDispositivosTest, aConfigurationTheServerRefusesLeavesTheDeviceUnconfigured)
{
    SistLstDispositivos pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    VelaClientDataSet &ds = dm->cdsSistLstDispositivos();
    ASSERT_TRUE(ubica(ds, "CAF2"));
    // The device left the catalogue since the list was read: the server refuses its configuration.
    sqlExec(sistema(), QStringLiteral("DELETE FROM DISXCOM WHERE DI_NOMBRE = 'CAF2'"));
    // Only server rows are deleted. The list in memory still holds CAF2, so its configuration can
    // be opened and the refusal comes when OK sends it.
    sqlExec(sistema(), QStringLiteral("DELETE FROM DISPOSIT WHERE DI_NOMBRE = 'CAF2'"));
    ModalScript script;
    DialogScript cajas;
    cajas.answer(mrOk);
    script.answer([&](QDialog &forma) {
        auto &d = dynamic_cast<FormaConfigura &>(forma);
        d.ok()->click();
        // A refused configuration keeps its changes pending and the dialog open. They are dropped
        // before close() so that it has nothing left to ask about.
        EXPECT_GT(dm->cdsConfiguracionCafeteria().changeCount(), 0);
        dm->cdsConfiguracionCafeteria().cancelUpdates();
        d.close();
    });
    pantalla.configuraCafeteria();
    // The status in the list may change only after the server has accepted, so here it must still
    // show the old text.
    EXPECT_EQ(ds.field(QStringLiteral("STATUS")).displayText(), QStringLiteral("No Configurada"));
}

} // namespace cardo

namespace cardo {

// The copy wizard's refusals, and the texts it sends: the ticked categories joined in list order.
TEST_F(SistLstDispositivosTest, theCopyWizardRefusesWhatCannotBeCopiedAndNamesTheCategories)
{
    WizSistCopiarConfiguracionCafeteria w(*dm, nullptr);
    // Shown without a modal loop, so the test can click and check step by step.
    w.show();
    EXPECT_EQ(w.fuente()->count(), 1);
    EXPECT_TRUE(w.hacia(1)->isChecked());
    EXPECT_FALSE(w.estaciones()->isEnabled());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_copiar_configuracion"));
    DialogScript cajas;
    // One answer for each of the four refusals below; their texts are compared together, in order,
    // once all have appeared.
    cajas.answer({mrOk, mrOk, mrOk, mrOk});
    const auto mensajes = [&cajas] {
        QStringList m;
        for (const ShownDialog &c : cajas.shown()) {
            m << c.mensaje;
        }
        return m;
    };
    // First refusal: no source station has been chosen yet.
    w.siguiente()->click();
    w.fuente()->setCurrentIndex(0);
    w.hacia(2)->setChecked(true);
    EXPECT_TRUE(w.estaciones()->isEnabled());
    // Second refusal: hacia(2) has enabled the station list, but nothing in it is ticked.
    w.siguiente()->click();
    for (int i = 0; i < w.estaciones()->count(); ++i) {
        // Third refusal: ticks only the station that equals the source. The others are explicitly
        // unticked, so the later loop for CAF2 can undo this choice the same way.
        w.estaciones()->item(i)->setCheckState(
            w.estaciones()->item(i)->text() == w.fuente()->currentText() ? Qt::Checked : Qt::Unchecked);
    }
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    for (int i = 0; i < w.estaciones()->count(); ++i) {
        w.estaciones()->item(i)->setCheckState(
            w.estaciones()->item(i)->text() == QLatin1String("CAF2") ? Qt::Checked : Qt::Unchecked);
    }
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaInformacion());
    w.porCategoria()->setChecked(true);
    // Fourth refusal: copying by category with no category ticked keeps the wizard on this page.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaInformacion());
    EXPECT_EQ(mensajes(),
              (QStringList{QString::fromUtf8("Debe escoger una estación para copiar la configuración"),
                           QString::fromUtf8("Debe escoger al menos 1 estación para copiar la configuración"),
                           QString::fromUtf8("La estación fuente no puede ser igual a la estación a copiar"),
                           QString::fromUtf8("Debe escoger al menos una categoría")}));
    // Item 3 is ticked before item 1 on purpose: the summary must read Calendario, Seguridad,
    // which is the order of the list and not that of the clicks.
    w.categorias()->item(3)->setCheckState(Qt::Checked);
    w.categorias()->item(1)->setCheckState(Qt::Checked);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    QStringList textos;
    // The summary widgets are numbered from 1 and the loop ends at the first number not found, so
    // a gap in the numbering would hide the values after it.
    for (int i = 1;; ++i) {
        auto *valor = w.findChild<QWidget *>(QStringLiteral("ResumenValor%1").arg(i));
        if (valor == nullptr) {
            break;
        }
        // Reading the text property works for whatever widget class shows the value.
        textos << valor->property("text").toString();
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("Calendario, Seguridad"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("CAF2"))) << textos.join(u'|').toStdString();
}

} // namespace cardo
