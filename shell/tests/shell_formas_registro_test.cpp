/*
 * Drives the main window against a test server and checks what a user reaches from it: form and
 * listing printing through the report chooser, the report explorer, the formula, filter and report
 * lookups, the user and supervisor dialogs, the RFC check and payroll stamping. The fixture logs
 * in and opens the shell, and its helpers read the chooser's rows and the previews' text or walk
 * the stamping wizard. A test queues handlers in a ModalScript and answers in a DialogScript
 * before it triggers an action, because the dialogs run modally inside that call. Handlers copy
 * what they see into locals, which are compared after the call returns. Expected values come
 * mostly from SQL on the demo company's database, so server, client data sets and screen have to
 * agree.
 */
#include "ui/forms/tab_form.h"
#include "appserver/core/sql_exec.h"
#include "appserver/timbrado/servicio_timbrado.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "catalogos/dm_catalogos.h"
#include "recursos/dm_recursos.h"
#include "recursos/servicios_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/revision_rfc.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/escoge_reporte.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/impresion_rapida.h"
#include "reportes/widgets/listados.h"
#include "reportes/widgets/preview.h"
#include "reportes/widgets/reportes.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "timbrado/dm_timbrado.h"
#include "process/dm_procesos.h"
#include "timbrado/widgets/wizard_timbrado.h"
#include "sistema/widgets/sist_edit_usuarios.h"
#include "recursos/widgets/emp_alta_otros.h"
#include "recursos/widgets/kardex_reingreso.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"
#include "shell/form_manager.h"
#include "shell/ribbon_shell.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/search/construye_filtro.h"
#include "ui/search/construye_formula.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/base_consulta.h"

#include <QAction>
#include <QEventLoop>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace cardo {

// Printing a form report for a screen's record and the payroll's print actions, in the main
// window against the stand-in server: the report chooser over the catalogue's reports.
class ShellFormasRegistroTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the client and then the shell are built on it;
        // the shell comes last, so tests start with a window but still have to log in themselves.
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
    }

    void TearDown() override
    {
        // Previews are separate top-level windows that a test may leave open. They go while the
        // server and the data modules still exist, before the base class takes its own set-up
        // down.
        cierraPreviews();
        ShellServidorTest::TearDown();
    }

    // The stamping validation walked forward to its last page (each page pictured when asked) and
    // applied; the end's question to consult the results, the one box shown, answered No, which
    // closes the wizard.
    static void validaHastaElFinal(WizardTimbradoThreadForm &w, DialogScript &cajas)
    {
        // These names only label the pictures. The loop indexes the array by page number up to
        // pgTimbrado, so a page added to the wizard before that one needs a name here too.
        const char *paginas[] = {"inicio", "opciones", "filtro", "reportes", "recibos"};
        for (int i = 0; i < WizardTimbradoThreadForm::pgTimbrado; ++i) {
            testing::capturaSiSePide(
                &w, QStringLiteral("shell_validar_timbrado_%1").arg(QLatin1String(paginas[i])));
            w.siguiente()->click();
        }
        // A failed ASSERT leaves only this helper, not the test that called it. The page is
        // checked before the final click so that Apply is never pressed on an earlier page.
        ASSERT_EQ(w.paginas()->currentIndex(), WizardTimbradoThreadForm::pgTimbrado);
        testing::capturaSiSePide(&w, QStringLiteral("shell_validar_timbrado_timbrado"));
        // The answer has to be queued before Apply is clicked, since the closing question may come
        // up while the click is still being handled.
        cajas.answer(mrNo);
        // The quit connection is made before the click. If the sending ends inside the click, the
        // signal has already passed and enviando() is false, so the loop is not entered; entering
        // it then would wait for a signal that does not come again.
        QEventLoop fin;
        QObject::connect(&w, &WizardTimbradoThreadForm::envioTerminado, &fin, &QEventLoop::quit);
        w.aplicar()->click();
        if (w.enviando()) {
            fin.exec();
        }
        // The count covers every box since the caller created the script, so a refusal shown along
        // the way would make it two and fail here, before the message of the first box is read.
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("Se finalizó el proceso de timbrado de nómina, ¿Desea consultar los "
                                    "resultados del proceso?"));
    }

    // The rows of the chooser's grid as "name|modified by", in the order shown.
    static QStringList filas(EscogeReporte &forma)
    {
        // Walking the rows moves the chooser's own cursor and leaves it past the last row. A
        // caller that wants to print a particular report has to locate it again afterwards. A grid
        // without a data set gives an empty list, the same as one without rows.
        QStringList resultado;
        ClientDataSet *ds = forma.grid()->dataSet();
        if (ds == nullptr) {
            return resultado;
        }
        for (ds->first(); !ds->eof(); ds->next()) {
            resultado.append(ds->field(QStringLiteral("RE_NOMBRE")).asString() + QLatin1Char('|') +
                             ds->field(QStringLiteral("US_DESCRIP")).asString());
        }
        return resultado;
    }

    static std::vector<Preview *> previews()
    {
        // Only visible windows count: a preview that was closed but not yet deleted can still be
        // among the top-level widgets. Qt promises no order for that list, so front() identifies a
        // preview only while a single one is open.
        std::vector<Preview *> encontrados;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<Preview *>(w); p != nullptr && p->isVisible()) {
                encontrados.push_back(p);
            }
        }
        return encontrados;
    }

    static void cierraPreviews()
    {
        // The loop runs over a separate vector, so closing windows does not disturb the iteration.
        for (Preview *p : previews()) {
            p->close();
        }
        // Deletions that closing has posted would otherwise wait for an event loop to run.
        // Delivering them here, for all receivers, means the windows are gone when the helper
        // returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString textoPreview(const Preview &p)
    {
        // Only the first page is read, each text item on its own line. A phrase searched for in
        // the result is therefore found only if it lies within one item.
        QStringList textos;
        for (const ItemPagina *i : p.reporte().textosEnOrden(0)) {
            textos.append(i->texto);
        }
        return textos.join(QLatin1Char('\n'));
    }
};

// "Imprimir forma" of an employee screen: the chooser titled "Impresión de Formas" over the
// employees' forms, each print previewing the active employee's form while the chooser stays.
TEST_F(ShellFormasRegistroTest, anEmployeeScreenPrintsTheChosenFormOfItsEmployeeToThePreview)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    const int empleado = dm->cliente().empleado();
    ASSERT_GT(empleado, 0);
    // The name is read straight from the company's table rather than from the client, so the
    // preview is compared with the stored data and not with the same data set that fed the report.
    QSqlQuery q =
        sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
                QStringLiteral("SELECT CB_APE_PAT, CB_APE_MAT, CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"),
                {empleado});
    ASSERT_TRUE(q.next());
    // Builds the name as the form prints it: surnames "A" and "B" with given names "C D" become "A
    // B, C D".
    const QString nombre = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() +
                           QStringLiteral(", ") + q.value(2).toString();
    // Ends the SELECT here so that its cursor does not stay open on the company's connection
    // during the rest of the test.
    q.finish();

    shell->abreFormaConsulta(1); // the employee's identification
    QAction *imprimeForma = shell->acciones().accion(QStringLiteral("_A_ImprimirForma"));
    ASSERT_NE(imprimeForma, nullptr);
    ASSERT_NE(shell->formManager().formaActiva(), nullptr);
    EXPECT_EQ(shell->formManager().formaActiva()->metaObject()->className(),
              std::string("cardo::EmpIdentifica"));
    // The action's state is brought up to date for the screen just opened before it is checked;
    // the later trigger only means something if the action is enabled for this screen.
    shell->acciones().actualiza();
    ASSERT_TRUE(imprimeForma->isEnabled());
    ModalScript forms;
    QStringList vistas;
    QString primera;
    int previewsAbiertos = 0;
    // The handler runs inside trigger(), while the chooser is open. The dialog may be gone once
    // trigger() returns, so its rows, the preview count and the text are copied into locals
    // declared outside.
    forms.answer([&](QDialog &dialogo) {
        auto &forma = dynamic_cast<EscogeReporte &>(dialogo);
        vistas = filas(forma);
        EXPECT_EQ(forma.windowTitle(), QString::fromUtf8("Impresión de Formas"));
        EXPECT_EQ(forma.ok()->text(), QStringLiteral("&Imprimir"));
        EXPECT_EQ(forma.cancelar()->text(), QStringLiteral("&Salir"));
        EXPECT_TRUE(forma.ok()->isEnabled());
        testing::capturaSiSePide(&forma, QStringLiteral("escoge_reporte_formas"));
        // Needed because filas left the cursor past the end. Report 1 is the employment
        // certificate, which is the third row of the list, so printing the first row instead would
        // give another text.
        ASSERT_TRUE(forma.grid()->dataSet()->locate(QStringLiteral("RE_CODIGO"), 1));
        forma.ok()->click();
        EXPECT_TRUE(forma.isVisible()) << "Imprimir does not close the chooser";
        const std::vector<Preview *> abiertos = previews();
        // One preview is expected at this point, so front() below is the form just printed. The
        // count is overwritten after the second print, and only the final value is checked.
        previewsAbiertos = int(abiertos.size());
        if (!abiertos.empty()) {
            primera = textoPreview(*abiertos.front());
            testing::capturaSiSePide(abiertos.front(), QStringLiteral("escoge_reporte_preview"));
        }
        // Another report for the same record, by a double click on its row.
        ASSERT_TRUE(forma.grid()->dataSet()->locate(QStringLiteral("RE_CODIGO"), 3));
        // Emits the grid's own signal instead of simulating mouse events, so the test does not
        // depend on where the row is painted. The chooser has to treat it like the print button:
        // the first preview stays open and the count becomes two.
        emit forma.grid()->recordActivated(VelaGrid::DobleClick);
        previewsAbiertos = int(previews().size());
        forma.reject();
    });
    imprimeForma->trigger();
    ASSERT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("EscogeReporte_DevEx")}));
    // The list comparison covers the order too: the rows are expected sorted by name, each
    // followed by the user who last modified the report.
    EXPECT_EQ(vistas, (QStringList{QString::fromUtf8("Carta de ingresos|Administrador"),
                                   QString::fromUtf8("Constancia de antigüedad|Usuario de Demostración"),
                                   QString::fromUtf8("Constancia de empleo|Administrador")}))
        << "the administrators may see the confidential letter";
    EXPECT_EQ(previewsAbiertos, 2);
    EXPECT_TRUE(primera.contains(QStringLiteral("CONSTANCIA DE EMPLEO"))) << primera.toStdString();
    EXPECT_TRUE(primera.contains(nombre)) << primera.toStdString();
    EXPECT_TRUE(primera.contains(QString::fromUtf8("número de empleado %1,").arg(empleado)))
        << primera.toStdString();
}

// An entity without forms: the chooser says so, with only "Salir" usable; an empty data set says
// there is nothing to print before any dialog opens.
TEST_F(ShellFormasRegistroTest, noReportsAndNoDataGiveTheirMessages)
{
    ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    shell->beforeRun();
    // An in-memory data set stands in for the kardex screen's records, with just the employee,
    // date and type that make up the record key. The test takes it through three states: no row, a
    // row with only the employee, and a row with the full key.
    ClientDataSet kardex;
    kardex.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    kardex.addFieldDef({QStringLiteral("CB_FECHA"), FieldType::Date});
    kardex.addFieldDef({QStringLiteral("CB_TIPO"), FieldType::String, 6});
    kardex.createDataSet();
    {
        // No answer is queued in this script; it is there to prove that the refusal comes before a
        // dialog is opened.
        ModalScript forms;
        // EXPECT_THROW checks only the exception's type. The inner catch compares the message and
        // rethrows, so both the type and the text are verified.
        EXPECT_THROW(
            {
                try {
                    imprimeFormaRegistro(dm->reportes(), 33, kardex);
                } catch (const Error &e) {
                    EXPECT_EQ(e.message(), QStringLiteral("No Hay Datos para Imprimir"));
                    throw;
                }
            },
            Error);
        EXPECT_TRUE(forms.shown().empty());
    }
    // With a row posted the data set is no longer empty, so the next refusal can only come from
    // the entity asked for and not from missing data.
    kardex.append();
    kardex.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm->cliente().empleado());
    kardex.post();
    {
        // An entity without a record key (the payroll by employee) prints no forms.
        ModalScript forms;
        try {
            imprimeFormaRegistro(dm->reportes(), 50, kardex);
            ADD_FAILURE() << "printed without a key";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Esta Pantalla no Cuenta con Impresión de Formas"));
        }
        EXPECT_TRUE(forms.shown().empty());
    }
    // Completes the same row with its date and type, the two key parts still missing, so that the
    // chooser can be opened for it.
    kardex.edit();
    kardex.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2021, 1, 31)));
    kardex.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("ALTA"));
    kardex.post();
    ModalScript forms;
    // The box about missing reports appears during the print call below, so its answer is queued
    // beforehand.
    DialogScript cajas;
    cajas.answer(mrOk);
    // Each flag starts at the opposite of what is expected. If the handler never ran, the three
    // checks at the end would fail instead of passing on their initial values.
    bool imprimirActivo = true;
    bool gridActivo = true;
    bool salirActivo = false;
    forms.answer([&](QDialog &dialogo) {
        auto &forma = dynamic_cast<EscogeReporte &>(dialogo);
        imprimirActivo = forma.ok()->isEnabled();
        gridActivo = forma.grid()->isEnabled();
        salirActivo = forma.cancelar()->isEnabled();
        // The key's values are kept as SQL-ready text: numbers bare, dates and strings in quotes,
        // dates as month/day/year. Employee 7 hired on 31 January 2021 gives
        // 7|'01/31/2021'|'ALTA'.
        EXPECT_EQ(forma.llave().valores.join(QLatin1Char('|')),
                  QStringLiteral("%1|'01/31/2021'|'ALTA'").arg(dm->cliente().empleado()));
        testing::capturaSiSePide(&forma, QStringLiteral("escoge_reporte_vacio"));
        forma.reject();
    });
    imprimeFormaRegistro(dm->reportes(), 33, kardex);
    EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("EscogeReporte_DevEx")}));
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Impresión de Formas"));
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No hay Reportes disponibles"));
    EXPECT_FALSE(imprimirActivo);
    EXPECT_FALSE(gridActivo);
    EXPECT_TRUE(salirActivo);
}

// The kardex history and the payroll concepts print their record's form on the stand-in: the
// dictionary knows the kardex as 33 and the concepts as 11, the numbers the screens print with.
TEST_F(ShellFormasRegistroTest, theKardexAndTheConceptsScreensPrintTheirRecordsForm)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Each row describes one report to add to the catalogue. The texts hold field expressions
    // between single backslashes, written doubled here only because of C++ escaping. Codes 90 and
    // 91 must stay free in the demo's catalogue.
    const struct
    {
        int codigo;
        const char *nombre;
        int entidad;
        const char *plantilla;
        const char *texto;
    } formas[] = {
        {90, "Aviso de movimiento", 33, "KARDEX.QR2",
         "Movimiento \\KARDEX.CB_TIPO\\ del empleado \\KARDEX.CB_CODIGO\\"},
        {91, "Ficha del concepto", 11, "CONCEPTO.QR2",
         "Concepto \\CONCEPTO.CO_NUMERO\\: \\CONCEPTO.CO_DESCRIP\\"},
    };
    for (const auto &f : formas) {
        const QString plantilla =
            QStringLiteral(
                R"({"formato": "cardo-plantilla", "version": 1, "titulo": "%1", "bandas": [)"
                R"({"clase": "detalle", "alto": 60, "controles": [{"clase": "memo", "rect": [0, 10, 520, 40], )"
                R"("multilinea": true, "texto": "%2"}]}]})")
                .arg(QString::fromUtf8(f.nombre),
                     QString::fromUtf8(f.texto).replace(QStringLiteral("\\"), QStringLiteral("\\\\")));
        // The template is stored under the name that the report row below carries in RE_REPORTE;
        // the two must match for the report to find its layout. Both rows are inserted before a
        // chooser is opened, so that its list includes them.
        sqlExec(demo, QStringLiteral("INSERT INTO R_PLANTILLA (RP_NOMBRE, RP_DATOS) VALUES (?, ?)"),
                {QString::fromLatin1(f.plantilla), plantilla.toUtf8()});
        // User 1 is recorded as the modifier, which is why the expected rows further down end in
        // "Administrador". The name serves as title as well.
        sqlExec(demo,
                QStringLiteral(
                    "INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_TITULO, RE_TIPO, RE_ENTIDAD, US_CODIGO, "
                    "RE_REPORTE, RE_CONFIDE, RE_CLASIFI) VALUES (?, ?, ?, 1, ?, 1, ?, 'N', 4)"),
                {f.codigo, QString::fromUtf8(f.nombre), QString::fromUtf8(f.nombre), f.entidad,
                 QString::fromLatin1(f.plantilla)});
    }
    QAction *imprimeForma = shell->acciones().accion(QStringLiteral("_A_ImprimirForma"));
    ASSERT_NE(imprimeForma, nullptr);
    // Opens the screen, puts it on its record and prints from the ribbon: the chooser's rows and
    // the preview's text of the first report.
    const auto imprime = [&](int forma, const QString &clase, const std::function<void()> &posiciona,
                             QStringList &vistas, QString &texto) {
        SCOPED_TRACE(clase.toStdString());
        shell->abreFormaConsulta(forma);
        ASSERT_NE(shell->formManager().formaActiva(), nullptr);
        EXPECT_EQ(shell->formManager().formaActiva()->metaObject()->className(), clase.toStdString());
        // The record is chosen after the screen has opened, because opening it may load or move
        // the data set, and before the print, because the form is printed for the current record.
        posiciona();
        shell->acciones().actualiza();
        ModalScript chooser;
        chooser.answer([&](QDialog &dialogo) {
            auto &escoge = dynamic_cast<EscogeReporte &>(dialogo);
            vistas = filas(escoge);
            // mid(7) drops the leading "cardo::", seven characters, so "cardo::HisKardex" gives a
            // picture name ending in "HisKardex".
            testing::capturaSiSePide(&escoge, QStringLiteral("escoge_reporte_") + clase.mid(7));
            ASSERT_FALSE(vistas.isEmpty());
            escoge.ok()->click();
            const std::vector<Preview *> abiertos = previews();
            if (!abiertos.empty()) {
                texto = textoPreview(*abiertos.front());
                testing::capturaSiSePide(abiertos.front(), QStringLiteral("forma_") + clase.mid(7));
            }
            escoge.reject();
        });
        imprimeForma->trigger();
        EXPECT_EQ(chooser.shown(), (std::vector<QString>{QStringLiteral("EscogeReporte_DevEx")}));
        // Closes this call's preview so that the next call finds only its own one at the front of
        // the list.
        cierraPreviews();
    };

    // A reference to the data set the screen itself works on: moving its cursor here changes the
    // record that the ribbon action prints.
    ClientDataSet &kardex = dm->recursos().cdsHisKardex();
    QStringList kardexVistas;
    QString kardexTexto;
    imprime(
        14, QStringLiteral("cardo::HisKardex"),
        [&] { ASSERT_TRUE(kardex.locate(QStringLiteral("CB_TIPO"), QStringLiteral("ALTA"))); }, kardexVistas,
        kardexTexto);
    EXPECT_EQ(kardexVistas, QStringList{QString::fromUtf8("Aviso de movimiento|Administrador")});
    // The two expressions of the template must come out replaced: for employee 7 the text reads
    // "Movimiento ALTA del empleado 7".
    EXPECT_TRUE(
        kardexTexto.contains(QStringLiteral("Movimiento ALTA del empleado %1").arg(dm->cliente().empleado())))
        << kardexTexto.toStdString();

    ClientDataSet &conceptos = dm->catalogos().cdsConceptos();
    QString descripcion;
    int numero = 0;
    QStringList conceptoVistas;
    QString conceptoTexto;
    imprime(
        63, QStringLiteral("cardo::PantallaTabla"),
        [&] {
            ASSERT_FALSE(conceptos.isEmpty());
            // Moves to the last concept, so that a form printed for the first row would not match.
            // Number and description are noted here, while the cursor is known to be on that
            // record.
            conceptos.last();
            numero = conceptos.field(QStringLiteral("CO_NUMERO")).asInteger();
            descripcion = conceptos.field(QStringLiteral("CO_DESCRIP")).asString();
        },
        conceptoVistas, conceptoTexto);
    EXPECT_EQ(conceptoVistas, QStringList{QString::fromUtf8("Ficha del concepto|Administrador")});
    EXPECT_TRUE(conceptoTexto.contains(QStringLiteral("Concepto %1: %2").arg(numero).arg(descripcion)))
        << conceptoTexto.toStdString();
}

// The payroll tab's "Imprimir Listado" and "Imprimir Recibos" open the chooser over the listings
// and the quick-print receipts of the payroll-period balance; a chosen listing opens in its editor
// read-only and runs from there to the preview, a row for each employee of the active period's
// payroll, which prints to PDF; a chosen receipt opens in the quick-print editor read-only.
TEST_F(ShellFormasRegistroTest, theRibbonsPrintListingOpensTheChooser)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    // The clerk works on the demo's second week, paid and stamped.
    dm->cliente().setYearDefault(
        sqlScalar(demo(),
                  QStringLiteral("SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 2"))
            .toInt());
    // Year, type and number together select the period. The number is set last, once the year and
    // type it belongs to are in place, and its result is asserted because the rest of the test
    // relies on that payroll.
    dm->cliente().setPeriodoTipo(1);
    ASSERT_TRUE(dm->cliente().setPeriodoNumero(2));
    // One row for each ribbon entry: the action's name, the menu that holds it, the entry's text,
    // the chooser's title and its rows. The ampersand in the entry's text is the menu mnemonic;
    // QAction::text() keeps it, so the comparison needs it as well.
    const struct
    {
        const char *accion;
        const char *menu;
        const char *entrada;
        const char *caption;
        QStringList reportes;
    } casos[] = {
        {"_Per_ImprimirListado",
         "NomOtros",
         "&Imprimir Listado",
         "Imprimir Listado",
         {QString::fromUtf8("Listado de nómina|Administrador"),
          QString::fromUtf8("Nómina con salarios|Administrador"),
          QString::fromUtf8("Resumen de percepciones|Usuario de Demostración")}},
        {"_Per_ImprimirRecibos",
         "NomRecibosSub",
         "Imprimir &Recibos",
         "Imprimir Recibos",
         {QString::fromUtf8("Recibo de nómina (carta)|Administrador"),
          QString::fromUtf8("Recibo de nómina (media)|Usuario de Demostración")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.accion);
        QAction *accion = shell->acciones().accion(QString::fromLatin1(c.accion));
        ASSERT_NE(accion, nullptr);
        EXPECT_TRUE(accion->isEnabled()) << accion->toolTip().toStdString();
        // The entry of the payroll tab's menu, as the user picks it.
        QToolButton *menu = shell->ribbon()->menu(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->menu(), nullptr);
        // The entry is taken from the menu itself and triggered further down, so the test also
        // covers its link to the command; the action looked up by name above only has its state
        // checked.
        QAction *entrada = nullptr;
        for (QAction *a : menu->menu()->actions()) {
            if (a->text() == QString::fromUtf8(c.entrada)) {
                entrada = a;
            }
        }
        ASSERT_NE(entrada, nullptr);
        ModalScript forms;
        DialogScript cajas;
        // The listing is expected to run without a box. Should one appear, it has an answer
        // waiting, and the check on the shown boxes reports its text.
        cajas.answer(mrOk);
        QStringList vistas;
        QString titulo;
        forms.answer([&](QDialog &dialogo) {
            auto &forma = dynamic_cast<EscogeReporte &>(dialogo);
            titulo = forma.windowTitle();
            vistas = filas(forma);
            // The chooser was opened over the catalogue here and not for a screen's record, which
            // is the mode the earlier tests use.
            EXPECT_FALSE(forma.imprimeForma());
            testing::capturaSiSePide(&forma,
                                     QStringLiteral("escoge_reporte_") + QString::fromLatin1(c.accion));
            // The key press opens the report's editor as a second modal dialog, whose handler is
            // queued below and runs before keyClick returns. Only then is the chooser dismissed.
            QTest::keyClick(forma.grid(), Qt::Key_Return);
            forma.reject();
        });
        const bool listado = QLatin1String(c.accion) == QLatin1String("_Per_ImprimirListado");
        QStringList corridas;
        QString nombreListado;
        QString nombreRapida;
        // Answers are used in the order the dialogs open, so the editor's handler has to be queued
        // after the chooser's. Which editor comes up depends on the kind of report.
        if (!listado) {
            // Enter in the chooser's grid presses Imprimir: the quick-print editor opens read-only.
            forms.answer([&](QDialog &dialogo) {
                auto &editor = dynamic_cast<ImpresionRapida &>(dialogo);
                EXPECT_TRUE(editor.soloLectura());
                EXPECT_FALSE(editor.ok()->isEnabled());
                nombreRapida = editor.nombre()->text();
                testing::capturaSiSePide(&editor, QStringLiteral("impresion_rapida_solo_lectura"));
                editor.reject();
            });
        }
        // Shared ownership keeps the prepared pages alive after the editor that produced them has
        // closed; the checks below read, preview and print them.
        std::shared_ptr<ReportePreparado> preparado;
        if (listado) {
            // Enter in the chooser's grid presses Imprimir: the listing opens read-only and runs.
            forms.answer([&](QDialog &dialogo) {
                auto &editor = dynamic_cast<Listados &>(dialogo);
                EXPECT_TRUE(editor.soloLectura());
                EXPECT_FALSE(editor.ok()->isEnabled());
                // Strips the title's nine-character prefix: "Listado: Nómina con salarios" leaves
                // "Nómina con salarios".
                nombreListado = editor.windowTitle().mid(QStringLiteral("Listado: ").size());
                // Reading the rows moved the chooser's cursor, so the test does not fix which
                // report Enter picks; one of the listed ones is enough. The title lacks the
                // modifier, so both possible users are tried.
                EXPECT_TRUE(
                    c.reportes.contains(nombreListado + QStringLiteral("|Administrador")) ||
                    c.reportes.contains(nombreListado + QString::fromUtf8("|Usuario de Demostración")))
                    << editor.windowTitle().toStdString();
                testing::capturaSiSePide(&editor, QStringLiteral("listados_solo_lectura"));
                // Replaces the program-wide preview service for this run: no window opens, and the
                // report's name and pages land in the locals captured by reference. The
                // replacement must not outlive them, which is why the services are put back right
                // after the trigger.
                ServiciosSalida::actuales().preview = [&corridas,
                                                       &preparado](std::shared_ptr<ReportePreparado> reporte,
                                                                   const QString &nombre, bool) {
                    corridas << nombre;
                    preparado = std::move(reporte);
                };
                editor.ejecutaReporte(1);
                editor.reject();
            });
        }
        // The services are copied before the trigger, since the editor's handler changes them
        // while the trigger runs, and restored straight after it, ahead of the checks that may
        // leave the test early.
        const ServiciosSalida guardados = ServiciosSalida::actuales();
        entrada->trigger();
        ServiciosSalida::actuales() = guardados;
        if (listado) {
            // The names are listed in the order the dialogs opened: first the chooser, then the
            // editor it led to.
            EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("EscogeReporte_DevEx"),
                                                           QStringLiteral("Listados_DevEx")}));
            // The run reaches the preview without a message: the pages list, in order of number,
            // each employee of the active period's payroll with the pay of the period.
            EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front().mensaje.toStdString();
            EXPECT_EQ(corridas, QStringList{nombreListado});
            ASSERT_NE(preparado, nullptr);
            QStringList textos;
            for (int pagina = 0; pagina < preparado->cuantasPaginas(); ++pagina) {
                for (const ItemPagina *item : preparado->textosEnOrden(pagina)) {
                    textos << item->texto;
                }
            }
            const QString impreso = textos.join(u'\n');
            EXPECT_TRUE(impreso.contains(QStringLiteral("Percepciones"))) << impreso.left(400).toStdString();
            QStringList empleados;
            // The expected employees come from the database for the client's active period,
            // ordered by employee number as the listing should be.
            QSqlQuery q = sqlExec(
                demo(),
                QStringLiteral("SELECT C.PRETTYNAME FROM NOMINA N JOIN COLABORA C ON C.CB_CODIGO = "
                               "N.CB_CODIGO WHERE N.PE_YEAR = ? AND N.PE_TIPO = ? AND N.PE_NUMERO = ? "
                               "ORDER BY N.CB_CODIGO"),
                {dm->cliente().yearDefault(), dm->cliente().periodoTipo(), dm->cliente().periodoNumero()});
            while (q.next()) {
                empleados << q.value(0).toString();
            }
            q.finish();
            // Without employees the loop below would check nothing, and front() and back() further
            // down would have nothing to return.
            ASSERT_FALSE(empleados.isEmpty());
            // Checks the order by searching each name from where the previous one was found. With
            // names at 40 and 90 the search gives 40, then 90. If they were printed the other way
            // round, the first gives 90 and the second is not found from there on, giving -1.
            // Taking the maximum keeps the start position from falling back to -1, which indexOf
            // would read as counting from the end.
            qsizetype desde = 0;
            for (const QString &empleado : empleados) {
                EXPECT_EQ(impreso.count(empleado), 1) << empleado.toStdString() << ": once, of this period";
                const qsizetype donde = impreso.indexOf(empleado, desde);
                EXPECT_GE(donde, 0) << empleado.toStdString() << " after " << desde;
                desde = std::max(desde, donde);
            }
            auto *vista = new Preview(preparado, QStringLiteral("Listado: ") + nombreListado);
            testing::capturaSiSePide(vista, QStringLiteral("listado_nomina_preview"));
            vista->close();
            // The preview's pages print to PDF with the same rows.
            testing::TempDir carpeta;
            // The directory object is declared outside the block below, so the file still exists
            // when its text is read.
            const QString pdf = carpeta.filePath(QStringLiteral("listado_nomina.pdf"));
            {
                // The object directs printing to the file for as long as it lives. Its block ends
                // before the PDF is read, so the output is finished by then.
                const ImpresionAPdf impresion(pdf);
                ASSERT_TRUE(imprimeReporte(*preparado));
            }
            const QString textoPdf = testing::textoDePdf(pdf);
            // Finding the first and the last employee shows that the printed document reaches from
            // the beginning of the listing to its end.
            EXPECT_TRUE(textoPdf.contains(empleados.front())) << textoPdf.left(400).toStdString();
            EXPECT_TRUE(textoPdf.contains(empleados.back())) << textoPdf.left(400).toStdString();
        } else {
            EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("EscogeReporte_DevEx"),
                                                           QStringLiteral("ImpresionRapida_DevEx")}));
            EXPECT_TRUE(cajas.shown().empty());
            // As with the listings, the opened receipt only has to be one of the chooser's rows,
            // whichever user modified it.
            EXPECT_TRUE(c.reportes.contains(nombreRapida + QStringLiteral("|Administrador")) ||
                        c.reportes.contains(nombreRapida + QString::fromUtf8("|Usuario de Demostración")))
                << nombreRapida.toStdString();
        }
        EXPECT_EQ(titulo, QString::fromUtf8(c.caption));
        EXPECT_EQ(vistas, c.reportes);
    }
}

} // namespace cardo

namespace cardo {

// The employee screens reach the system module's user and supervisor dialogs through its registry:
// a dialog not registered yet says so, and nothing is sent in its place.
TEST_F(ShellFormasRegistroTest, theEmployeeScreensModifyUserOpensTheSystemModulesDialog)
{
    entraEmpresaDemo();
    SistemaRecursos *sistema = dm->recursos().sistema();
    ASSERT_NE(sistema, nullptr);
    // The employee screens work on the system module's own users.
    EXPECT_EQ(&sistema->cdsUsuarios(), &dm->dmSistema().cdsUsuarios());
    // Addresses are compared, not contents: both sides have to be the same object, so a user
    // changed through one module is seen by the other without copying.
    EXPECT_EQ(&sistema->cdsUsuariosLookup(), &dm->dmSistema().cdsUsuariosLookup());
    DialogScript cajas;
    // No box is expected. The queued answer keeps an unexpected one from holding up the test, and
    // the last check then prints its message.
    cajas.answer({mrOk});
    // The user dialog opens without record navigation, under the employee's user right.
    ModalScript ventanas;
    ventanas.answer([](QDialog &forma) {
        auto *usuarios = qobject_cast<SistEditUsuarios *>(&forma);
        ASSERT_NE(usuarios, nullptr);
        EXPECT_FALSE(usuarios->navegacion());
        EXPECT_EQ(usuarios->indexDerechos(), SistEditUsuarios::kDerechoEmpleadoUsuario);
        EXPECT_FALSE(usuarios->barra()->agregar()->isEnabled());
        usuarios->cancelar()->click();
    });
    sistema->modificaUsuarios(false);
    // The script keeps the names of all windows since it was created, so this list holds one name
    // now and the same check after the second call expects two.
    EXPECT_EQ(ventanas.shown(), std::vector<QString>{QStringLiteral("SistEditUsuarios")});
    // The demo company enrols its supervisors from the employees (an area level, setting 288): the
    // supervisor's edit opens the supervisor user's dialog.
    ventanas.answer([](QDialog &forma) {
        auto *dialogo = qobject_cast<VelaDlgModal *>(&forma);
        ASSERT_NE(dialogo, nullptr);
        dialogo->cancelar()->click();
    });
    sistema->modificarUsuarioSupervisor();
    EXPECT_EQ(ventanas.shown(), (std::vector<QString>{QStringLiteral("SistEditUsuarios"),
                                                      QStringLiteral("EditEmpEnrolamientoSuper")}));
    // The text after << is evaluated only when the check fails, so the first element is not read
    // while the list is empty.
    EXPECT_TRUE(cajas.shown().empty()) << cajas.shown()[0].mensaje.toStdString();
}

// "Acceso a Sistema" of the hire and of the re-hire opens the user dialog on the active employee's
// user, without record navigation; "&Usuario Supervisor" opens the supervisor user's dialog.
TEST_F(ShellFormasRegistroTest, theHireAndRehireSystemAccessButtonsOpenTheEmployeesUser)
{
    entraEmpresaDemo();
    const int empleado = dm->cliente().empleado();
    ASSERT_GT(empleado, 0);
    // Links user 2 to the active employee, so the right answer is known in advance: both buttons
    // have to open that user. It is done before the dialogs are built and clicked, so they find
    // the link in place.
    sqlExec(server->storage().sistema(),
            QStringLiteral(
                "UPDATE USUARIO SET CM_CODIGO = 'DEMO', CB_CODIGO = ?, US_ES_EMP = 'S' WHERE US_CODIGO = 2"),
            {empleado});
    // Neither dialog is shown. They are built only to reach their buttons, which findChild looks
    // up by object name; the access button is named differently in the two.
    KardexReingreso reingreso(dm->recursos());
    EmpAltaOtros alta(dm->recursos());
    for (QPushButton *boton : {reingreso.findChild<QPushButton *>(QStringLiteral("btnAccesoACardo")),
                               alta.findChild<QPushButton *>(QStringLiteral("btnUsuarios"))}) {
        ASSERT_NE(boton, nullptr);
        SCOPED_TRACE(boton->objectName().toStdString());
        EXPECT_TRUE(boton->isEnabled());
        // Starts at zero, which is not the expected user, so a click that opens no dialog fails
        // the comparison at the end.
        int usuario = 0;
        ModalScript ventanas;
        ventanas.answer([&usuario](QDialog &forma) {
            auto *usuarios = qobject_cast<SistEditUsuarios *>(&forma);
            ASSERT_NE(usuarios, nullptr);
            EXPECT_FALSE(usuarios->navegacion());
            usuario = usuarios->codigo()->text().toInt();
            usuarios->cancelar()->click();
        });
        boton->click();
        // No pending answer means that a dialog really opened and the handler ran.
        EXPECT_EQ(ventanas.pendingAnswers(), 0);
        EXPECT_EQ(usuario, 2);
    }
    // "&Usuario Supervisor" of both adds a supervisor user for the active employee in its dialog.
    for (QPushButton *boton : {reingreso.findChild<QPushButton *>(QStringLiteral("btnUsuarioSupervisor")),
                               alta.findChild<QPushButton *>(QStringLiteral("btnUsuarioSupervisor"))}) {
        ASSERT_NE(boton, nullptr);
        SCOPED_TRACE(boton->objectName().toStdString());
        int supervisado = 0;
        ModalScript ventanas;
        ventanas.answer([this, &supervisado](QDialog &forma) {
            auto *dialogo = qobject_cast<VelaDlgModal *>(&forma);
            ASSERT_NE(dialogo, nullptr);
            // The supervisor record's employee is read while the dialog is open, before cancelling
            // it can drop the record being added.
            supervisado =
                dm->dmSistema().cdsUsuariosSuperEnrolamiento().field(QStringLiteral("CB_CODIGO")).asInteger();
            dialogo->cancelar()->click();
        });
        boton->click();
        EXPECT_EQ(ventanas.shown(), std::vector<QString>{QStringLiteral("EditEmpEnrolamientoSuper")});
        EXPECT_EQ(supervisado, empleado);
    }
}

} // namespace cardo

namespace cardo {

// The RFC check that the hire and the identification screens run, as the program installs it:
// through the stamping service at the installation's address, each outcome with its box.
TEST_F(ShellFormasRegistroTest, theEmployeeScreensCheckAnRfcWithTheStampingService)
{
    entraEmpresaDemo();
    ServicioTimbrado servicio;
    VelaClientRegistry *registro = clientRegistry();
    ASSERT_NE(registro, nullptr);
    // The client is pointed at the test service before the first check, so the RFC requests go to
    // it.
    registro->setTimbradoUrl(servicio.origen());
    // A wait that the service's answer always ends first, however busy the machine; only the case
    // where the service keeps its answer waits less.
    constexpr int kEsperaLarga = 60'000;
    dm->timbrado().esperaRfcMs = kEsperaLarga;
    QWidget pantalla;
    // The validator is fetched from the installed services on each call, so the test goes through
    // the one the program set up and not one of its own.
    const auto revisa = [&pantalla](const char *rfc) {
        return revisaRfc(ServiciosEmpleado::actuales().validadorRfc(), QString::fromLatin1(rfc), pantalla,
                         nullptr);
    };
    {
        // A registered RFC passes without a box; this is the plain case that the others differ
        // from.
        DialogScript cajas;
        EXPECT_EQ(revisa("GAHM850101AB1"), RespuestaRfc::Continuar);
        EXPECT_TRUE(cajas.shown().empty());
    }
    {
        // Not registered: the user chooses to stay on the screen.
        ModalScript pregunta;
        // The question is a dialog of its own and not a message box, so a ModalScript answers it.
        // Answering No is what turns the result into NoSalir.
        pregunta.answer([](QDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("RFCInvalido"));
            d.done(mrNo);
        });
        EXPECT_EQ(revisa("XAXX010101000"), RespuestaRfc::NoSalir);
        EXPECT_EQ(pregunta.pendingAnswers(), 0);
    }
    // Three ways in which no verdict on the RFC is obtained. Each shows its box but still gives
    // Continuar: trouble with the service must not keep the user on the screen.
    const struct
    {
        const char *caso;
        std::function<void()> prepara;
        const char *caja;
    } casos[] = {
        {"the service's own text",
         [&servicio] {
             servicio.programa(
                 QStringLiteral("RFCValidar"),
                 QStringLiteral("<RESPUESTA><BITACORA/><SALIDA><ERRORES><ERROR Descripcion=\"Cuenta "
                                "suspendida\"/></ERRORES></SALIDA></RESPUESTA>"));
         },
         "Cuenta suspendida"},
        {"no answer in time",
         [this, &servicio] {
             // The service holds its answer back and the wait drops to 50 ms, so the timeout is
             // reached quickly and for certain.
             servicio.retiene();
             dm->timbrado().esperaRfcMs = 50;
         },
         "No se logró tener comunicación"},
        {"no legal entity with a contributor number",
         [this, &servicio] {
             // The cases run in order and share the service and the wait. The previous case's hold
             // and its short wait are undone here, so that a timeout cannot be the outcome of this
             // one.
             servicio.libera();
             dm->timbrado().esperaRfcMs = kEsperaLarga;
             // The update has no condition, so no legal entity keeps a contributor number.
             sqlExec(demo(), QStringLiteral("UPDATE RSOCIAL SET RS_CONTID = 0"));
         },
         "No se cuenta con un contribuyente registrado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        // A new script for each case, created after its preparation, so that exactly one box is
        // counted for each check.
        DialogScript cajas;
        cajas.answer(mrOk);
        EXPECT_EQ(revisa("GAHM850101AB1"), RespuestaRfc::Continuar);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QString::fromUtf8(c.caja)))
            << cajas.shown()[0].mensaje.toStdString();
    }
}

// F7 in the running program opens the report explorer over the company's catalogue.
TEST_F(ShellFormasRegistroTest, f7OpensTheReportExplorer)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    QAction *explorador = shell->acciones().accion(QStringLiteral("_A_ExploradorReportes"));
    ASSERT_NE(explorador, nullptr);
    // The shortcut is compared as a property and the action is then triggered directly, which does
    // not depend on the test window having the keyboard focus.
    EXPECT_EQ(explorador->shortcut(), QKeySequence(QStringLiteral("F7")));
    shell->acciones().actualiza();
    ASSERT_TRUE(explorador->isEnabled());
    explorador->trigger();
    ASSERT_NE(shell->formManager().formaActiva(), nullptr);
    EXPECT_EQ(shell->formManager().formaActiva()->metaObject()->className(), std::string("cardo::Reportes"));
    EXPECT_GT(dm->reportes().cdsReportes().recordCount(), 0);
    testing::capturaSiSePide(shell->formManager().formaActiva(), QStringLiteral("explorador_reportes_shell"));
}

// "Agregar" of the explorer: the new-report wizard, then the new listing in its editor, where it
// is saved into the catalogue.
TEST_F(ShellFormasRegistroTest, theExplorersAddCreatesAListingThroughTheWizardAndItsEditor)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    shell->acciones().actualiza();
    shell->acciones().accion(QStringLiteral("_A_ExploradorReportes"))->trigger();
    auto *explorador = qobject_cast<Reportes *>(shell->formManager().formaActiva());
    ASSERT_NE(explorador, nullptr);
    // The count before the insertion, so the check at the end holds whatever number of reports the
    // demo brings.
    const int antes = dm->reportes().cdsReportes().recordCount();
    ModalScript script;
    script.answer([](QDialog &wizard) {
        auto *siguiente = wizard.findChild<QPushButton *>(QStringLiteral("Siguiente"));
        // Two steps forward lead to the page with the fields, which is asserted below before its
        // name box is filled in.
        siguiente->click();
        siguiente->click();
        auto *paginas = wizard.findChild<QStackedWidget *>(QStringLiteral("WizardControl"));
        ASSERT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("tsCampos"));
        wizard.findChild<QLineEdit *>(QStringLiteral("RE_NOMBRE2"))->setText(QStringLiteral("Altas del mes"));
        // Finishing closes the wizard; the editor then opens as the next dialog and takes the
        // second queued answer.
        wizard.findChild<QPushButton *>(QStringLiteral("Ejecutar"))->click();
        EXPECT_FALSE(wizard.isVisible());
    });
    script.answer([this](QDialog &editor) {
        QPushButton *guardar = static_cast<VelaDlgModal &>(editor).ok();
        EXPECT_TRUE(guardar->isEnabled()) << "a new report may be saved";
        guardar->click();
        // Once saved, the report must carry a number greater than zero, which shows that it
        // received its key.
        EXPECT_GT(dm->reportes().cdsEditReporte().field(QStringLiteral("RE_CODIGO")).asInteger(), 0);
        static_cast<VelaDlgModal &>(editor).cancelar()->click();
        EXPECT_FALSE(editor.isVisible()) << "saved: it closes without a question";
    });
    // Wizard and editor both run inside this call, so when it returns the report has been saved
    // and the explorer's list can be checked.
    explorador->doInsert();
    EXPECT_EQ(script.shown(),
              (std::vector<QString>{QStringLiteral("AltaReportes_DevEx"), QStringLiteral("Listados_DevEx")}));
    // The test does not refresh the list itself: the new row has to be there as a result of the
    // insertion.
    EXPECT_EQ(dm->reportes().cdsReportes().recordCount(), antes + 1);
    EXPECT_TRUE(
        dm->reportes().cdsReportes().locate(QStringLiteral("RE_NOMBRE"), QStringLiteral("Altas del mes")));
}

// The formula and filter builders of a running program read the dictionary: its lists, and the
// field search that the filter builder's "Agrega Filtro" opens.
TEST_F(ShellFormasRegistroTest, theFormulaAndFilterBuildersReadTheDictionaryInARunningProgram)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    const FuentesFormula &formula = ConstruyeFormula::fuentes();
    // The sources are compared by address: the builders must use the dictionary module's own data
    // sets and not copies.
    EXPECT_EQ(formula.funciones, &dm->diccionario().cdsFunciones());
    EXPECT_EQ(formula.globales, &dm->diccionario().cdsGlobal());
    EXPECT_TRUE(formula.escogeCampo && formula.prueba);
    QString prueba = QStringLiteral("COLABORA.CB_APE_PAT");
    EXPECT_TRUE(formula.prueba(prueba, 10, TipoEvaluador::evReporte, nullptr)) << prueba.toStdString();

    ModalScript script;
    // The click opens the field search as a nested dialog, which takes the second answer and is
    // rejected first. Control then returns here and the filter builder is rejected too, so
    // editaFiltro returns false.
    script.answer([](QDialog &filtro) {
        filtro.findChild<QPushButton *>(QStringLiteral("BAgregaFiltro"))->click();
        filtro.reject();
    });
    script.answer([](QDialog &busqueda) { busqueda.reject(); });
    QString texto;
    EXPECT_FALSE(editaFiltro(10, texto, true));
    EXPECT_EQ(script.shown(), (std::vector<QString>{QStringLiteral("ConstruyeFiltro_DevEx"),
                                                    QStringLiteral("BuscaCampos_DevEx")}));
}

// A report looked up by its key in a running program is chosen in the report picker.
TEST_F(ShellFormasRegistroTest, theReportsLookupSearchesInTheReportPicker)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    VelaLookupDataSet &lookup = dm->reportes().cdsLookupReportes();
    // The search is called directly through this function object further down, so it must be set;
    // calling an empty one would throw.
    ASSERT_TRUE(bool(lookup.onLookupSearch));
    ModalScript script;
    script.answer([](QDialog &picker) {
        auto *grid = picker.findChild<VelaGrid *>();
        ASSERT_NE(grid, nullptr);
        // The first row will do, whatever report it holds: the test learns which one was chosen
        // from the key and the description it gets back.
        const QModelIndex fila = grid->model()->index(0, 0);
        grid->setCurrentIndex(fila);
        emit grid->doubleClicked(fila);
    });
    // The search returns its result through these three references. They start as "nothing
    // chosen", so a search that is abandoned fails the checks.
    bool ok = false;
    QString llave;
    QString descripcion;
    lookup.onLookupSearch(lookup, ok, QString(), llave, descripcion);
    EXPECT_EQ(script.shown(), std::vector<QString>{QStringLiteral("FormaLookupReporte_DevEx")});
    EXPECT_TRUE(ok);
    EXPECT_GT(llave.toInt(), 0);
    EXPECT_FALSE(descripcion.isEmpty());
    lookup.conectar();
    // A round trip: looking the returned key up in the data set must give the same description
    // that the picker returned.
    EXPECT_EQ(lookup.getDescripcion(llave), descripcion) << "the chosen report's number and name";
}

} // namespace cardo

namespace cardo {

// In the running program the concepts screen's "Auditar configuración" opens the stamping audit.
TEST_F(ShellFormasRegistroTest, theConceptsScreensAuditButtonOpensTheStampingAudit)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    shell->abreFormaConsulta(63);
    QWidget *forma = shell->formManager().formaActiva();
    ASSERT_NE(forma, nullptr);
    auto *auditar = forma->findChild<QPushButton *>(QStringLiteral("btnAuditar"));
    ASSERT_NE(auditar, nullptr);
    EXPECT_TRUE(auditar->isEnabled());
    QString titulo;
    ModalScript wizard;
    // Only the title is taken and the dialog is dismissed at once; the test covers the way to the
    // audit and not its run.
    wizard.answer([&titulo](QDialog &dialogo) {
        titulo = dialogo.windowTitle();
        dialogo.done(QDialog::Rejected);
    });
    auditar->click();
    EXPECT_EQ(wizard.shown(), (std::vector<QString>{QStringLiteral("WizardAuditarConceptosTimbradoForm")}));
    EXPECT_EQ(titulo, QString::fromUtf8("Auditar configuración de conceptos"));
}

// "Validar Timbrado" of the payroll ribbon over week 2 of the demo, made pending again: a period
// that must not be stamped is refused before the wizard; a wizard left before Apply starts nothing;
// a run that the stand-in service answered starts the server's stamping run afterwards.
// The stamping module of the running program reads the company's settings and period types: with
// setting 263 on, a receipt's payment frequency comes from the days of the period's type, not from
// the type's classification.
TEST_F(ShellFormasRegistroTest, theStampingFrequencyFollowsTheSettingAndTheDaysOfThePeriodType)
{
    // Deleting first leaves a single row for setting 263, whether or not the demo already has one.
    // Both statements run before the login, so the program starts with the setting on.
    sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 263"));
    sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (263, 'S')"));
    sqlExec(demo(), QStringLiteral("UPDATE TPERIODO SET TP_DIAS = 15 WHERE TP_TIPO = 1"));
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    dm->cliente().setPeriodoTipo(1);
    // With 15 days in the period's type the frequency is 4; after the change to 7 days below it is
    // 1. The classification is not touched in between, so the difference comes from the days
    // alone.
    EXPECT_EQ(dm->timbrado().frecuenciaPago(), 4);
    sqlExec(demo(), QStringLiteral("UPDATE TPERIODO SET TP_DIAS = 7 WHERE TP_TIPO = 1"));
    // The client holds the period types in a data set. Without this refresh it would go on working
    // with the 15 days it has already read.
    dm->catalogos().cdsTPeriodos().refrescar();
    EXPECT_EQ(dm->timbrado().frecuenciaPago(), 1);
    // For type 99, for which the test sets no days, the result is 1, the same as for the seven-day
    // type.
    dm->cliente().setPeriodoTipo(99);
    EXPECT_EQ(dm->timbrado().frecuenciaPago(), 1);
}

TEST_F(ShellFormasRegistroTest, thePayrollValidationStartsTheServersStampingOnlyWhenTheServiceAnswered)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    ServicioTimbrado servicio;
    clientRegistry()->setTimbradoUrl(servicio.origen());
    // The earliest year that has a payroll for week 2 of this type, so the test does not depend on
    // the years in the demo's data.
    const int year =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MIN(PE_YEAR) FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 2"))
            .toInt();
    dm->cliente().setYearDefault(year);
    // Puts the receipts of that week back to unstamped, without a stamp number, so that there is
    // something to validate.
    sqlExec(
        demo(),
        QStringLiteral("UPDATE NOMINA SET NO_TIMBRO = 0, NO_FACUUID = NULL WHERE PE_YEAR = ? AND PE_TIPO = 1 "
                       "AND PE_NUMERO = 2"),
        {year});
    // Sets whether the week is to be stamped and selects it again. The explicit refresh comes
    // last: on the second call the same week is already active, and the client must still read the
    // changed flag.
    const auto semana2 = [this](const char *debeTimbrar) {
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_TIM_CHK = ? WHERE PE_TIPO = 1 AND PE_NUMERO = 2"),
                {QString::fromLatin1(debeTimbrar)});
        dm->cliente().setPeriodoTipo(1);
        ASSERT_TRUE(dm->cliente().setPeriodoNumero(2));
        dm->cliente().refrescaPeriodo();
    };
    const auto corridas = [this] { return dm->procesos().listaProcesos().count(); };
    QAction *valida = shell->acciones().accion(QStringLiteral("_Per_Validar_Timbrado"));
    ASSERT_NE(valida, nullptr);
    // Also the index of the next run in the list: with three runs at 0 to 2, the count is 3 and a
    // new run is found at 3.
    const int antes = corridas();

    semana2("N");
    {
        ModalScript wizard;
        DialogScript cajas;
        cajas.answer(mrOk);
        valida->trigger();
        // The refusal has to come before the wizard; with no answer queued, the empty list shows
        // that no dialog was opened.
        EXPECT_TRUE(wizard.shown().empty());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("La nómina está configurada como no debe timbrarse."));
    }
    semana2("S");
    {
        ModalScript wizard;
        wizard.answer([](QDialog &forma) {
            // The box script lives inside the handler so that it covers the cancel click; Yes is
            // ready for a question about leaving the wizard.
            DialogScript cajas;
            cajas.answer(mrYes);
            static_cast<WizardTimbradoThreadForm &>(forma).cancelar()->click();
        });
        valida->trigger();
        EXPECT_EQ(wizard.shown(),
                  (std::vector<QString>{QStringLiteral("WizardValidarTimbradoThreadHerenciaForm")}));
    }
    EXPECT_EQ(corridas(), antes) << "left before Apply: no stamping run";
    {
        ModalScript wizard;
        // Two dialogs are expected in turn: the wizard, then the result of the server's run. The
        // script stays alive through the wait below, because the second one can come after
        // trigger() has returned.
        wizard.answer([](QDialog &forma) {
            DialogScript cajas;
            validaHastaElFinal(static_cast<WizardTimbradoThreadForm &>(forma), cajas);
        });
        // The stamping run's result.
        wizard.answer([](QDialog &d) { d.close(); });
        valida->trigger();
        // The server's run goes on after the wizard closes. Events are processed until both
        // dialogs have been answered and no process is pending, for at most 60 seconds.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return wizard.pendingAnswers() == 0 && dm->procesos().procesosPendientes() == 0; },
            60'000));
    }
    // At least one request, because the number of calls that the receipts are split into is not
    // part of what is tested.
    EXPECT_GE(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 1);
    ASSERT_EQ(corridas(), antes + 1) << "the service answered: the server's stamping run is started";
    EXPECT_EQ(dm->procesos().listaProcesos().copia(antes).proceso(), 182);
    EXPECT_FALSE(dm->timbrado().huboRespuestaQuorix);
}

// The demo as the program starts on it, on the server's day, with the stand-in stamping service at
// the installation's address: its active period, calculated and not yet stamped, goes from the ribbon's
// "Validar Timbrado" through the wizard to the service without a refusal, and the server's stamping run
// starts afterwards; its result dialog counts the stamped receipts.
TEST_F(ShellFormasRegistroTest, theDemosActivePeriodIsValidatedFromTheRibbon)
{
    // The date is computed once, when the lambda is created, from the test clock in UTC. It is set
    // before the login, so the program starts on the same day as the server.
    dm->cliente().setHoy([hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    ServicioTimbrado servicio;
    clientRegistry()->setTimbradoUrl(servicio.origen());
    // A copy of the period, kept for all the queries below, so they go on naming the same payroll
    // whatever the client does later.
    const DatosPeriodo activo = dm->cliente().getDatosPeriodoActivo();
    const QVariant status = sqlScalar(
        demo(),
        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
        {activo.year, activo.tipo, activo.numero});
    ASSERT_TRUE(status.isValid());
    EXPECT_GT(status.toInt(), 2) << "calculated";
    const int corridas = dm->procesos().listaProcesos().count();
    // Counts the period's stamped receipts at the moment of the call. It is used before the run,
    // after it, and again for the total on the screen.
    const auto timbradosDelPeriodo = [this, &activo] {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                        "PE_NUMERO = ? AND NO_TIMBRO = 2"),
                         {activo.year, activo.tipo, activo.numero})
            .toInt();
    };
    // The period may already have stamped receipts, so the run's result is the difference: 3
    // before and 10 after means that it stamped 7.
    const int antesTimbrados = timbradosDelPeriodo();
    // An employee of the period without an RFC: the service refuses his receipt, by his name.
    const int sinRfc =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MAX(CB_CODIGO) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                 "AND PE_NUMERO = ? AND NO_TIMBRO <> 2"),
                  {activo.year, activo.tipo, activo.numero})
            .toInt();
    // MAX over no rows is NULL and converts to 0, so this fails when the period has no receipt
    // left to stamp.
    ASSERT_GT(sinRfc, 0);
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_RFC = '' WHERE CB_CODIGO = ?"), {sinRfc});
    // Trimmed because the message is searched below for the name followed by a single space.
    const QString nombreSinRfc =
        sqlScalar(demo(), QStringLiteral("SELECT CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = ?"), {sinRfc})
            .toString()
            .trimmed();
    QStringList recibos;
    QStringList resultado;
    {
        ModalScript wizard;
        // Declared outside the wizard's handler, so that boxes shown after the wizard has closed
        // are counted by the check that follows the wait.
        DialogScript cajas;
        wizard.answer([&recibos, &cajas](QDialog &forma) {
            auto &w = static_cast<WizardTimbradoThreadForm &>(forma);
            validaHastaElFinal(w, cajas);
            // Read in the handler, while the wizard still exists; the label holds the number of
            // receipts to validate.
            recibos << w.aValidar()->text();
        });
        wizard.answer([&resultado](QDialog &d) {
            testing::capturaSiSePide(&d, QStringLiteral("timbrado-resultado"));
            // A box that is not found adds an empty string, so the list still has three entries
            // and the missing one shows up in its own check.
            for (const char *caja : {"Maximo", "Inicio", "Fin"}) {
                const auto *texto = d.findChild<QLineEdit *>(QLatin1String(caja));
                resultado << (texto != nullptr ? texto->text() : QString());
            }
            d.close();
        });
        shell->acciones().accion(QStringLiteral("_Per_Validar_Timbrado"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return wizard.pendingAnswers() == 0 && dm->procesos().procesosPendientes() == 0; },
            60'000));
        EXPECT_EQ(cajas.shown().size(), 1U) << "no refusal, only the end's question";
        EXPECT_EQ(wizard.shown().front(), QStringLiteral("WizardValidarTimbradoThreadHerenciaForm"));
    }
    ASSERT_EQ(recibos.size(), 1);
    EXPECT_GT(recibos[0].toInt(), 0) << "the period's receipts went to the service";
    EXPECT_GE(servicio.cuentaPeticiones(QStringLiteral("TimbrarValidar")), 1);
    ASSERT_EQ(dm->procesos().listaProcesos().count(), corridas + 1);
    // The count taken before the run is the new entry's index in the list.
    EXPECT_EQ(dm->procesos().listaProcesos().copia(corridas).proceso(), 182);
    // The result dialog counts the stamped receipts and shows when the run started and ended.
    const int timbrados = timbradosDelPeriodo() - antesTimbrados;
    EXPECT_GT(timbrados, 0);
    ASSERT_EQ(resultado.size(), 3);
    EXPECT_EQ(resultado[0], QString::number(timbrados)) << "Empleados:";
    EXPECT_FALSE(resultado[1].isEmpty()) << "Inició:";
    EXPECT_EQ(resultado[2], resultado[1]) << "Terminó: the run takes no time on the test clock";
    // The refused receipt is an error of the run that names the employee, and stays to stamp.
    const int folio = dm->procesos().listaProcesos().copia(corridas).folio();
    // The colon after the number keeps employee 25 from matching 250: the pattern becomes
    // "Empleado 25:%", where the last percent sign is the SQL wildcard. The second pattern asks
    // for the name and, after it, the reason for the refusal. Exactly one such message must belong
    // to this run.
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT COUNT(*) FROM PROCESO_MSG WHERE PC_FOLIO = ? AND PM_TIPO = 2 AND "
                                 "PM_TEXTO LIKE ? AND PM_TEXTO LIKE ?"),
                  {folio, QStringLiteral("Empleado %1:%").arg(sinRfc),
                   QStringLiteral("%") + nombreSinRfc + QStringLiteral(" %no tiene RFC%")})
            .toInt(),
        1);
    EXPECT_NE(sqlScalar(demo(),
                        QStringLiteral("SELECT NO_TIMBRO FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                       "PE_NUMERO = ? AND CB_CODIGO = ?"),
                        {activo.year, activo.tipo, activo.numero, sinRfc})
                  .toInt(),
              2);
    // The period's status and the totals' counts agree with its receipts: stamped in part, one
    // left to stamp.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT PE_TIMBRO FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                       "PE_NUMERO = ?"),
                        {activo.year, activo.tipo, activo.numero})
                  .toInt(),
              1);
    // The screen is opened only after the run, so its totals are read from the updated period. The
    // page on top is a TabForm that wraps the form itself, and the labels are searched for in that
    // inner form.
    shell->abreFormaConsulta(36);
    auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->forma(), nullptr);
    // A label that does not exist gives a text such as "<sin PE_TOT_TIM>", so the comparison fails
    // naming the label instead of following a null pointer.
    const auto texto = [&tab](const char *campo) {
        auto *etiqueta = tab->forma()->findChild<QLabel *>(QString::fromLatin1(campo));
        return etiqueta != nullptr ? etiqueta->text() : QStringLiteral("<sin %1>").arg(QLatin1String(campo));
    };
    EXPECT_EQ(texto("PE_TOT_TIM"), QString::number(timbradosDelPeriodo()));
    const int porTimbrar =
        sqlScalar(
            demo(),
            QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ? "
                           "AND NO_TIMBRO NOT IN (2, 4, 6, 7, 8, 9, 10)"),
            {activo.year, activo.tipo, activo.numero})
            .toInt();
    // At least the receipt without an RFC must remain to be stamped; otherwise the comparison with
    // the screen could pass on two zeros.
    EXPECT_GE(porTimbrar, 1);
    EXPECT_EQ(texto("PE_TOT_PTI"), QString::number(porTimbrar));
    // The screen shows the period's stored status as words: the value 1 checked above appears as
    // "Timbrada Parcial".
    EXPECT_EQ(texto("PE_TIMBRO"), QStringLiteral("Timbrada Parcial"));
}

} // namespace cardo
