/*
 * Drives the concept audit wizard through its own buttons and checks the status rows, the saved
 * files and the addresses sent to the desktop. The fixture fills the wizard's context from the
 * test session and replaces the desktop opener with one that records. DialogScript answers the
 * message boxes and ModalScript the end dialog, so each must be alive before the click that leads
 * to them. One test covers the full run, one a table of failures, and one a cancel while the
 * service holds its answer.
 */
#include "timbrado/widgets/auditoria_conceptos.h"

#include "appserver/demo_company.h"
#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "process/widgets/dialogo_abrir_archivo.h"
#include "timbrado/widgets/tests/timbrado_sesion_test.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "test_support/captura_skin.h"
#include "timbrado/dm_timbrado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_key_lookup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace cardo {

// The concept audit as the demo's user with the concepts', the legal entities' and the accounts'
// rights, against the stand-in server and stamping service; the report goes into a folder of the
// test and what would reach the desktop is recorded.
class AuditoriaConceptosTest : public TimbradoSesionTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use what it prepares, such as timbrado.
        TimbradoSesionTest::SetUp();
        daDerechos({descriptorCatalogo(Cds::Conceptos).derecho});
        contexto.timbrado = timbrado.get();
        contexto.periodo = [this] { return sesion.getDatosPeriodoActivo(); };
        contexto.descripcionPeriodo = [this] { return sesion.getPeriodoCampoDescripcion(); };
        contexto.carpetaTemporal = [this] { return temporal.path(); };
        // Returning true tells the wizard that the desktop took the address, while nothing is
        // really opened.
        instalaAbridorEscritorio([this](const QUrl &url) {
            abiertas << url;
            return true;
        });
        // A legal entity that the service does not know.
        sqlExec(demo(), QStringLiteral("UPDATE RSOCIAL SET RS_CONTID = 0 WHERE RS_CODIGO = 'NORTE'"));
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is removed before the fixture goes away.
        instalaAbridorEscritorio({});
        TimbradoSesionTest::TearDown();
    }

    // To the second page with the registered legal entity.
    static void alSegundoPaso(WizardAuditarConceptosTimbrado &w)
    {
        w.contribuyente()->setLlave(QStringLiteral("BAJIO"));
        w.siguiente()->click();
        // A fatal assertion returns from its function without a value, which is why this helper
        // must be void.
        ASSERT_EQ(w.paginas()->currentIndex(), 1);
    }

    static QStringList estados(const WizardAuditarConceptosTimbrado &w)
    {
        QStringList lista;
        for (int i = 0; i < 3; ++i) {
            // Each step has two rows in the list, the second being its status: steps 0, 1 and 2
            // read rows 1, 3 and 5. The image number goes in front, so a step that has not run
            // reads "6 Estatus: ", a finished one starts with 1 and a failed one with 2.
            lista << QStringLiteral("%1 %2").arg(w.imagenPaso(i)).arg(w.pasos()->item(2 * i + 1)->text());
        }
        return lista;
    }

    testing::TempDir temporal;
    ContextoAuditoriaConceptos contexto;
    // The addresses sent to the desktop, in order; clear it before a run to see that run's alone.
    QList<QUrl> abiertas;
};

// The legal entity must be chosen and registered; then the three steps run, the concepts reach the
// service without their declaration, the report is saved in the temporary folder and opened; a
// second run after Back saves it beside the first, and shows its folder.
TEST_F(AuditoriaConceptosTest, runsTheThreeStepsSavesTheReportInTheTemporaryFolderAndOpensIt)
{
    WizardAuditarConceptosTimbrado w(contexto);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Auditar configuración de conceptos"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_auditar_conceptos_0"));
    // Apply runs from the second page only.
    EXPECT_FALSE(w.aplicar()->isEnabled());
    {
        DialogScript cajas;
        // One answer for each refused click: the first with no legal entity chosen, the second
        // with NORTE, whose RS_CONTID SetUp made 0.
        cajas.answer({mrOk, mrOk});
        w.siguiente()->click();
        w.contribuyente()->setLlave(QStringLiteral("NORTE"));
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 2U);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("El contribuyente no puede quedar vacío."));
        EXPECT_EQ(cajas.shown()[1].mensaje,
                  QString::fromUtf8("El contribuyente no está registrado, no es posible continuar."));
        EXPECT_EQ(w.paginas()->currentIndex(), 0);
    }
    alSegundoPaso(w);
    EXPECT_FALSE(w.nombreContribuyente()->text().isEmpty());
    EXPECT_TRUE(w.aplicar()->isEnabled());
    const QString pendientes = QStringLiteral("6 Estatus: ");
    EXPECT_EQ(estados(w), (QStringList{pendientes, pendientes, pendientes}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_auditar_conceptos_1"));

    const QString reporte = temporal.filePath(ServicioTimbrado::kReporteAuditoria);
    {
        ModalScript script;
        script.answer([](QDialog &form) {
            // The script hands over a plain QDialog; the cast holds because the end dialog is the
            // modal form this click leads to.
            auto &fin = static_cast<DialogAbrirArchivo &>(form);
            EXPECT_EQ(fin.windowTitle(), QString::fromUtf8("Auditar configuración de conceptos"));
            fin.cancelar()->click();
        });
        w.aplicar()->click();
    }
    const QString terminado = QString::fromUtf8("1 Estatus: Terminó ");
    EXPECT_EQ(estados(w), (QStringList{terminado, terminado, terminado}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_auditar_conceptos_2"));
    QString enviada;
    for (const ServicioTimbrado::Peticion &p : servicio.peticiones()) {
        // With several matching requests the last one wins; requests without parameters are passed
        // over, since front() needs at least one.
        if (p.operacion == QLatin1String("AuditarConceptosCARDO") && !p.parametros.empty()) {
            enviada = p.parametros.front().second;
        }
    }
    // simplified() turns each run of white space into one space, so the check does not depend on
    // the line breaks or indentation of the XML.
    EXPECT_TRUE(enviada.simplified().contains(QStringLiteral("<DATA> <CONCEPTOS><CONCEPTO Numero=\"1\"")))
        << enviada.left(600).toStdString();
    EXPECT_FALSE(enviada.contains(QStringLiteral("encoding=\"UTF-8\"")));
    QFile guardado(reporte);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    // An xlsx workbook is a ZIP container, and those begin with the letters PK.
    EXPECT_TRUE(guardado.readAll().startsWith("PK"));
    // Leaving the end dialog by its cancel button gives the report itself as the only address; the
    // second run below uses ok and gives the folder instead.
    EXPECT_EQ(abiertas, (QList<QUrl>{QUrl::fromLocalFile(reporte)}));
    EXPECT_EQ(w.respuesta().resultado.archivoNombre1, reporte);
    EXPECT_EQ(w.cancelar()->text(), QStringLiteral("Salir"));
    EXPECT_FALSE(w.aplicar()->isEnabled());

    // Going back must reset the wizard for another run: the button's caption returns to
    // "&Cancelar" and the three rows to pending.
    w.atras()->click();
    EXPECT_EQ(w.cancelar()->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(estados(w), (QStringList{pendientes, pendientes, pendientes}));
    alSegundoPaso(w);
    abiertas.clear();
    {
        ModalScript script;
        script.answer([](QDialog &form) { static_cast<DialogAbrirArchivo &>(form).ok()->click(); });
        w.aplicar()->click();
    }
    // The first report is still in the folder, so the second is saved with "(2) " before the same
    // name.
    EXPECT_TRUE(
        QFile::exists(temporal.filePath(QStringLiteral("(2) ") + ServicioTimbrado::kReporteAuditoria)));
    EXPECT_EQ(abiertas, (QList<QUrl>{QUrl::fromLocalFile(QDir(temporal.path()).absolutePath())}));
    w.cancelar()->click();
    EXPECT_FALSE(w.isVisible());
}

// Each failure ends in its step's status row, in red, and the later steps are not run: no address,
// the service's error, an answer without a report, a report name that leaves the folder, a report
// of another host; a report of a type that is not a download's is saved but never opened.
TEST_F(AuditoriaConceptosTest, eachFailureEndsInItsStepsStatusRowAndOnlyAllowedTypesOpen)
{
    const QString auditar = QStringLiteral("AuditarConceptosCARDO");
    const auto responde = [this, auditar](const QString &url, const QString &nombre) {
        // The file is published under the last part of the name only: "../fuera.xlsx" becomes
        // "fuera.xlsx". The download address therefore works, while the answer below still carries
        // the full name the wizard has to refuse.
        servicio.publicaArchivo(nombre.section(u'/', -1), QByteArrayLiteral("datos"));
        servicio.programa(auditar, ServicioTimbrado::respuestaAuditoria(url, nombre));
    };
    const struct
    {
        const char *caso;
        std::function<void()> prepara;
        // The expected status rows of the three steps, in order; a 6 after a 2 shows that the
        // later step never started.
        const char *estados[3];
    } casos[] = {
        {"no address",
         [] { clientRegistry()->setTimbradoUrl(QString()); },
         {"1 Estatus: Terminó ",
          "2 Estatus: No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado",
          "6 Estatus: "}},
        {"the service's error",
         [this, auditar] {
             servicio.programa(auditar,
                               QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><SALIDA><ERRORES><ERROR "
                                              "Orden=\"1\" Descripcion=\"Sin contrato\" Detalle=\" \"/>"
                                              "</ERRORES></SALIDA></RESPUESTA>"));
         },
         {"1 Estatus: Terminó ", "2 Estatus: Sin contrato", "6 Estatus: "}},
        {"no report",
         [this, auditar] { servicio.programa(auditar, ServicioTimbrado::respuestaVacia()); },
         {"1 Estatus: Terminó ", "1 Estatus: Terminó ", "2 Estatus: "}},
        {"a name out of the folder",
         [this, responde] {
             responde(servicio.urlArchivo(QStringLiteral("fuera.xlsx")), QStringLiteral("../fuera.xlsx"));
         },
         {"1 Estatus: Terminó ", "1 Estatus: Terminó ",
          "2 Estatus: Error al descargar archivo del sistema de timbrado: ../fuera.xlsx"}},
        {"another host",
         [responde] {
             // The file's address points away from the service's own host, so the download step
             // must fail with the name in its message.
             responde(QStringLiteral("http://192.0.2.1/archivos/x.xlsx"), QStringLiteral("x.xlsx"));
         },
         {"1 Estatus: Terminó ", "1 Estatus: Terminó ",
          "2 Estatus: Error al descargar archivo del sistema de timbrado: x.xlsx"}},
        {"a program",
         [this, responde] {
             // The download itself succeeds, hence three finished rows; only the opening is
             // withheld, which the empty abiertas below checks.
             responde(servicio.urlArchivo(QStringLiteral("reporte.sh")), QStringLiteral("reporte.sh"));
         },
         {"1 Estatus: Terminó ", "1 Estatus: Terminó ", "1 Estatus: Terminó "}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Set again on each turn because the first case empties the address, which would stop the
        // later ones at their second step.
        clientRegistry()->setTimbradoUrl(servicio.origen());
        c.prepara();
        abiertas.clear();
        WizardAuditarConceptosTimbrado w(contexto);
        w.show();
        alSegundoPaso(w);
        DialogScript cajas;
        cajas.answer(mrOk);
        {
            ModalScript script;
            script.answer([](QDialog &form) { static_cast<DialogAbrirArchivo &>(form).cancelar()->click(); });
            w.aplicar()->click();
        }
        QStringList esperados;
        for (const char *e : c.estados) {
            esperados << QString::fromUtf8(e);
        }
        EXPECT_EQ(estados(w), esperados);
        EXPECT_TRUE(abiertas.isEmpty());
        // Row 2 is the one just above the second step's status, which is row 2 * 1 + 1 = 3. It
        // must be red exactly when that status starts with 2: in the first two cases, and not in
        // the other four.
        EXPECT_EQ(w.pasos()->item(2)->foreground().color() == QColor(200, 0, 0),
                  esperados[1].startsWith(u'2'));
        EXPECT_FALSE(w.aplicar()->isEnabled());
    }
    // Checked once after the loop, since all the cases share the temporary folder: the name with
    // ".." wrote nothing beside it, and the script file was saved inside it.
    EXPECT_FALSE(QFile::exists(QDir(temporal.path()).absoluteFilePath(QStringLiteral("../fuera.xlsx"))));
    EXPECT_TRUE(QFile::exists(temporal.filePath(QStringLiteral("reporte.sh"))));
}

// Cancel while the service works: asked, the running step ends failed when its answer comes, the
// download is not run, no end dialog shows and the wizard closes.
TEST_F(AuditoriaConceptosTest, cancelWhileTheServiceWorksStopsAfterTheRunningStepAndCloses)
{
    WizardAuditarConceptosTimbrado w(contexto);
    w.show();
    alSegundoPaso(w);
    // The service keeps its answer back from here on, which holds the second step open long enough
    // to cancel it.
    servicio.retiene();
    DialogScript cajas;
    cajas.answer(mrYes);
    bool cancelado = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &w, [&] {
        // The click on Apply below returns only when the run is over, so the cancel has to come
        // from a timer tick during it. One retained request means that the audit has reached the
        // service.
        if (!cancelado && servicio.retenidas() == 1) {
            // Set before the click so that later ticks do nothing, even one that arrives while the
            // cancel is being handled.
            cancelado = true;
            EXPECT_TRUE(w.procesando());
            EXPECT_EQ(w.imagenPaso(1), WizardAuditarConceptosTimbrado::kImagenProcesando);
            w.cancelar()->click();
            // Released only after the cancel, so the answer finds the cancel already asked for.
            servicio.libera();
        }
    });
    vigia.start(5);
    {
        ModalScript script;
        script.answer([](QDialog &) { ADD_FAILURE() << "the end dialog showed after a cancel"; });
        w.aplicar()->click();
    }
    vigia.stop();
    // Without this the test could go on after a run that was never cancelled.
    ASSERT_TRUE(cancelado);
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().front().mensaje,
              QStringLiteral("¿Desea cancelar el proceso de auditoria de conceptos?"));
    // The cancelled step fails without a text of its own, and the download stays pending.
    EXPECT_EQ(estados(w), (QStringList{QString::fromUtf8("1 Estatus: Terminó "),
                                       QStringLiteral("2 Estatus: "), QStringLiteral("6 Estatus: ")}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("AuditarConceptosCARDO")), 1);
    // An empty folder confirms that no report was downloaded after the cancel.
    EXPECT_TRUE(QDir(temporal.path()).isEmpty());
}

} // namespace cardo
