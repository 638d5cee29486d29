/*
 * Drives the XML and CSV table import wizards from their first page to a finished run, then checks
 * the target table, the run's status and its log. The fixture registers the selection database and
 * builds the process module, the launchers and the context the wizards take. A test writes a file
 * into the temporary folder, steps through the pages with scripted answers to the dialogs and
 * applies. The module's result callback adds finished runs to terminados, the state that aplica,
 * bitacora and the checks that nothing ran all read. The target table is read over a separate
 * connection, so the checks do not rest on the wizard's own datasets.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/bases_servidor.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/xml_data_set.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/tests/pasos_wizard_prueba.h"
#include "sistema/widgets/wiz_sist_importar_tablas.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_key_combo.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>

namespace cardo {

// The table import wizards against the stand-in server, as the demo's administrator in the demo
// company, on a registered selection database SEL_WIZ (entry "SELWIZ") whose applicants' table
// SOLICITA is the target; the runs go through the process module's threads.
class WizSistImportarTablasTest : public DmSistemaAdministradorTest
{
protected:
    // The order matters: the base fixture comes first because dm and the server are used right
    // after it, then the database is registered, and last come the process objects. A failed
    // ASSERT leaves here early, and the test body is then skipped while TearDown still runs;
    // resetting the pointers that are still null does nothing.
    void SetUp() override
    {
        DmSistemaAdministradorTest::SetUp();
        // A call with the company record opens the demo company in the session.
        APIClienteConsultas::getSingleton().getProcessList(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1),
                                                           5, 0, 0, DateTime(), DateTime());
        // One parameter set serves the three calls below, which create the database entry, build
        // its structure and save its row.
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addString(QStringLiteral("Codigo"), QStringLiteral("SELWIZ"));
        p.addString(QStringLiteral("Descripcion"), QString::fromUtf8("Selección del asistente"));
        p.addBoolean(QStringLiteral("NuevaBD"), true);
        p.addString(QStringLiteral("NombreBDSQL"), QStringLiteral("SEL_WIZ"));
        p.addString(QStringLiteral("BaseDatos"), QStringLiteral("SEL_WIZ"));
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Clave"), QString());
        ASSERT_TRUE(dm->crearBDEmpleados(p));
        ASSERT_TRUE(dm->crearEstructuraBD(p));
        ASSERT_TRUE(dm->grabaDB_INFO(p.varValues()));
        // The dataset is reloaded so that locate can find the new row. The wizards later show this
        // entry's code and type in their labels, as the first test checks.
        dm->cdsSistBaseDatos().refrescar();
        ASSERT_TRUE(dm->cdsSistBaseDatos().locate(QStringLiteral("DB_CODIGO"), QStringLiteral("SELWIZ")));

        // The callback reads procesos when it is called. The member is still null while
        // make_unique builds the module, so the callback can do its work only after this
        // assignment is complete.
        procesos = std::make_unique<DmProcesos>([this] {
            ContextoProceso contexto = ContextoProceso::de(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1),
                                                           1, QStringLiteral("PC"));
            // The init capture reads the destination when the context is built, and the inner
            // function hands back that captured value instead of asking the module again. The
            // local contexto hides the fixture's member of the same name.
            contexto.baseDatosImportacion = [destino = procesos->consultas().baseDatosImportacion()] {
                return destino;
            };
            return contexto;
        });
        // Takes the place of a result display: the run's info is kept so that aplica can see that
        // the run ended and bitacora can find its folio.
        procesos->setMuestraResultado([this](const ProcessInfo &info, const QString &, bool) {
            terminados.push_back(info);
            return 0;
        });
        arrancadores = std::make_unique<ArrancadoresProcesos>(*procesos);
        // The context gets plain pointers while the fixture keeps ownership, so a wizard must be
        // gone before TearDown. The tests ensure this by making their wizards local variables.
        contexto.procesos = procesos.get();
        contexto.arrancadores = arrancadores.get();
        contexto.carpetaPrograma = carpeta.path();
    }

    // Undoes SetUp in reverse. The launchers were built on a reference to the module and so go
    // before it, and both go before the base fixture.
    void TearDown() override
    {
        arrancadores.reset();
        procesos.reset();
        DmSistemaAdministradorTest::TearDown();
    }

    void ejecuta(const std::function<void(std::unique_ptr<BasesServidor::Conexion> &)> &trabajo)
    {
        BasesServidor bases(server->storage());
        auto conexion = bases.abre(QStringLiteral("SEL_WIZ"));
        trabajo(conexion);
    }

    void sql(const QString &sentencia)
    {
        ejecuta([&](auto &c) { sqlExec(c->db(), sentencia); });
    }

    // "folio|apellido|status|fecha" of every applicant, by folio.
    QStringList solicitantes()
    {
        QStringList filas;
        ejecuta([&](auto &c) {
            // COALESCE turns a null date into empty text, so an applicant without a date still has
            // four parts, such as "2|López|0|".
            QSqlQuery q =
                sqlExec(c->db(), QStringLiteral("SELECT SO_FOLIO, SO_APE_PAT, SO_STATUS, "
                                                "COALESCE(SO_FEC_INI, '') FROM SOLICITA ORDER BY 1"));
            while (q.next()) {
                // The four values go into one arg call, which fills the places in a single pass; a
                // surname containing "%1" would not be expanded again.
                filas.append(QStringLiteral("%1|%2|%3|%4")
                                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toString()));
            }
        });
        return filas;
    }

    // Writes the bytes unchanged, replacing a file of the same name, and returns its full path.
    // The file closes when f goes out of scope, so its content is on disk before a wizard opens
    // it. EXPECT is used because ASSERT cannot leave a function that returns a value.
    QString escribe(const char *nombre, const QByteArray &contenido)
    {
        const QString ruta = carpeta.path() + u'/' + QLatin1String(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }

    static QString pagina(CxBaseWizard &w) { return paginaWizard(w); }
    static QStringList siguiente(CxBaseWizard &w, std::initializer_list<ModalResult> respuestas = {})
    {
        return siguienteWizard(w, respuestas);
    }

    // Call this before setting a path, because choosing a table rewrites the suggested file name.
    // A table that is not in the list gives index -1, which clears the choice.
    void eligeTabla(WizSistImportarTablasBase &w, const char *tabla)
    {
        w.tablaDestino()->setCurrentIndex(w.tablaDestino()->findText(QString::fromLatin1(tabla)));
    }

    // Applies and waits for the run to end; its status.
    ProcessStatus aplica(CxBaseWizard &w)
    {
        // Counted before the click, so that a run that ends at once is still seen as new.
        const std::size_t antes = terminados.size();
        w.ejecutar()->click();
        // Waits for both the delivered result and an idle module, since either one alone could
        // come while the other is pending. The limit is 60 seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return terminados.size() > antes && procesos->procesosActivos() == 0; }, 60'000));
        // After a timeout this returns the still running status, so a caller that expects epsOK
        // fails as well instead of reading the result of an earlier run.
        return terminados.size() > antes ? terminados.back().status() : ProcessStatus::epsEjecutando;
    }

    // The lines of the last run's log, read back with the import descriptor as the client does.
    QStringList bitacora()
    {
        // Needs at least one finished run, because back() on an empty vector is undefined. Call
        // aplica first.
        EXPECT_TRUE(procesos->consultas().leerUnProceso(terminados.back().folio(), true));
        QStringList textos;
        ClientDataSet &log = procesos->consultas().cdsLogDetail();
        for (log.first(); !log.eof(); log.next()) {
            textos.append(log.field(QStringLiteral("BI_TEXTO")).asString());
        }
        return textos;
    }

    testing::TempDir carpeta;
    std::unique_ptr<DmProcesos> procesos;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoImportarTablas contexto;
    std::vector<ProcessInfo> terminados;
};

// A table exported to its XML file and imported back: adding only the new rows brings back a
// deleted row and leaves a changed one; overwriting restores the changed one too. The file is
// read once unless the user asks to verify it again.
TEST_F(WizSistImportarTablasTest, aTableExportedToXmlComesBackInEachMode)
{
    // The rows differ in status and in having a date, so the round trip covers a filled date and
    // null ones.
    sql(QStringLiteral("INSERT INTO SOLICITA (SO_FOLIO, SO_APE_PAT, SO_STATUS, SO_FEC_INI) VALUES "
                       "(1, 'Pérez', 1, '2025-01-31'), (2, 'López', 0, NULL), (3, 'Soto', 2, NULL)"));
    const QStringList originales = solicitantes();
    ClientDataSet tabla;
    dm->getTablaInfo(QStringLiteral("SOLICITA"), tabla);
    // The export must come before the two changes below, so that the file holds the three original
    // rows. Afterwards folio 1 is equal in file and table, folio 2 differs and folio 3 exists just
    // in the file, which tells the two modes apart.
    const QString archivo = escribe("solicita.xml", escribeXmlDataPacket(xmlDeDataSet(tabla)));
    sql(QStringLiteral("DELETE FROM SOLICITA WHERE SO_FOLIO = 3"));
    sql(QStringLiteral("UPDATE SOLICITA SET SO_APE_PAT = 'Cambiado' WHERE SO_FOLIO = 2"));

    // The passes build on each other. The first brings folio 3 back, so the second finds all three
    // rows present and its log can say 0 added and 3 replaced. In the opposite order the
    // overwriting pass would have to add folio 3.
    for (const bool encimar : {false, true}) {
        SCOPED_TRACE(encimar ? "overwrite" : "new rows only");
        WizSistImportarTablas w(*dm, contexto);
        w.show();
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("DB_CODIGO"))->text(), QStringLiteral("SELWIZ"));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("DB_TIPO"))->text(), QString::fromUtf8("Selección"));
        EXPECT_EQ(w.archivo()->text(), carpeta.path() + QStringLiteral("/Archivo.xml"));
        // Overwriting is the preset mode, so the pass for new rows has to switch to rbNuevo
        // itself.
        EXPECT_TRUE(w.rbEncimar()->isChecked());
        EXPECT_EQ(siguiente(w, {mrOk}), QStringList{QStringLiteral("Debe seleccionar la tabla destino")});
        eligeTabla(w, "SOLICITA");
        EXPECT_EQ(w.archivo()->text(), carpeta.path() + QStringLiteral("/SOLICITA.xml"));
        // The exported file is named solicita.xml in lower case, so the suggested SOLICITA.xml
        // names no file where file names distinguish case.
        EXPECT_EQ(siguiente(w, {mrOk}),
                  QStringList{QStringLiteral("El archivo %1/SOLICITA.xml no existe").arg(carpeta.path())});
        // A name made of blanks counts as empty and gets its own message, not the one about a file
        // that does not exist.
        w.archivo()->setText(QStringLiteral("  "));
        EXPECT_EQ(siguiente(w, {mrOk}),
                  QStringList{QStringLiteral("Debe especificarse un archivo a importar")});
        w.archivo()->setText(archivo);
        (encimar ? w.rbEncimar() : w.rbNuevo())->setChecked(true);
        if (!encimar) {
            testing::capturaSiSePide(&w, QStringLiteral("importar_xml_parametros"));
        }
        EXPECT_TRUE(siguiente(w).isEmpty());
        ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        EXPECT_EQ(w.archivoVerif(), archivo);
        // The count comes from the file: in the first pass the table holds two rows at this point,
        // but three are shown.
        EXPECT_EQ(w.datosTabla().recordCount(), 3);
        EXPECT_EQ(
            w.advertencia()->text(),
            QString::fromUtf8("Al aplicar el proceso se reemplazará y/o añadirá la información contenida en "
                              "el archivo solicita.xml en la base de datos seleccionada. "));
        if (!encimar) {
            testing::capturaSiSePide(&w, QStringLiteral("importar_xml_ejecucion"));
            // Back and Next again: the verified file is read again only when asked to.
            w.anterior()->click();
            const QStringList pregunta{
                QString::fromUtf8("El archivo %1 ya fué verificado !\r\nVolver a verificar ?").arg(archivo)};
            // Both answers lead on to the execution page. No keeps the data already read and Yes
            // reads the file again; the question appears in both cases because going back does not
            // forget the verified file.
            EXPECT_EQ(siguiente(w, {mrNo}), pregunta);
            EXPECT_EQ(pagina(w), QStringLiteral("Ejecucion"));
            w.anterior()->click();
            EXPECT_EQ(siguiente(w, {mrYes}), pregunta);
            EXPECT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        }
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
        EXPECT_EQ(solicitantes(),
                  encimar ? originales
                          : (QStringList{QStringLiteral("1|Pérez|1|2025-01-31"),
                                         QStringLiteral("2|Cambiado|0|"), QStringLiteral("3|Soto|2|")}));
        // Overwriting counts rows written, not rows that differ: all 3 are reported as replaced
        // although only folio 2 had changed. The log may hold other lines, so the check looks for
        // this one among them.
        EXPECT_TRUE(bitacora().contains(
            encimar
                ? QStringLiteral(
                      "Tabla SOLICITA de la base de datos SELWIZ: 0 registros agregados, 3 reemplazados")
                : QStringLiteral(
                      "Tabla SOLICITA de la base de datos SELWIZ: 1 registros agregados, 0 reemplazados")));
    }
}

// A truncated or foreign file stops the wizard on its first page with the reader's error; nothing
// is imported.
TEST_F(WizSistImportarTablasTest, aFileThatIsNotTheTablesStopsTheWizard)
{
    sql(QStringLiteral("INSERT INTO SOLICITA (SO_FOLIO, SO_APE_PAT) VALUES (1, 'Pérez')"));
    ClientDataSet tabla;
    dm->getTablaInfo(QStringLiteral("SOLICITA"), tabla);
    const QByteArray xml = escribeXmlDataPacket(xmlDeDataSet(tabla));
    // A well-formed packet with a single field, CB_CODIGO, and no rows. What makes it foreign is
    // its columns, not its XML, while the other case is the right table cut in half.
    XmlDataPacket ajena;
    ajena.fields.push_back({QStringLiteral("CB_CODIGO"), QStringLiteral("i4"), 0});
    // Both elements deduce to a pair of const char* and QByteArray, which the braced list needs in
    // order to have one element type.
    for (const auto &[nombre, contenido] : {std::pair{"cortado.xml", xml.left(xml.size() / 2)},
                                            std::pair{"ajena.xml", escribeXmlDataPacket(ajena)}}) {
        SCOPED_TRACE(nombre);
        const QString ruta = escribe(nombre, contenido);
        WizSistImportarTablas w(*dm, contexto);
        w.show();
        eligeTabla(w, "SOLICITA");
        w.archivo()->setText(ruta);
        const QStringList vistas = siguiente(w, {mrOk});
        // The size is asserted first because front() needs an element. Just the start of the
        // message is compared, since the reader's own detail follows it and differs between the
        // two files.
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(vistas.front().startsWith(QString::fromUtf8("Archivo inválido ('%1')").arg(ruta)))
            << vistas.front().toStdString();
        EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));
        // A refused file is not remembered as verified, so another attempt with it would not bring
        // the question about verifying again.
        EXPECT_TRUE(w.archivoVerif().isEmpty());
    }
    EXPECT_TRUE(terminados.empty());
    EXPECT_EQ(solicitantes(), QStringList{QStringLiteral("1|Pérez|0|")});
}

// The CSV wizard: the key column comes chosen first; rejecting it is refused with the key list;
// the server's parse shows only the bad lines, then the rows to save; the good rows are imported,
// and a second run of the same file adds nothing.
TEST_F(WizSistImportarTablasTest, aCsvFileIsReviewedAndItsGoodLinesImportedOnce)
{
    // Written in the Windows code page, as the files of the system are.
    const QString archivo = escribe("solicita.csv", QString::fromUtf8("1,Pérez,31/01/2025\n"
                                                                      "x,Ruiz,01/02/2025\n"
                                                                      "2,\"López, Ana\",\n"
                                                                      "4,Soto,31/02/2025\n")
                                                        .toLatin1());
    const QStringList esperados{QStringLiteral("1|Pérez|0|2025-01-31"), QStringLiteral("2|López, Ana|0|")};
    for (const int vuelta : {1, 2}) {
        SCOPED_TRACE(vuelta);
        WizSistImportarTablasCSV w(*dm, contexto);
        w.show();
        EXPECT_EQ(w.archivo()->text(), carpeta.path() + QStringLiteral("/Archivo.csv"));
        EXPECT_EQ(w.formatoFecha()->valor(), 1);
        eligeTabla(w, "SOLICITA");
        w.archivo()->setText(archivo);
        if (vuelta == 1) {
            testing::capturaSiSePide(&w, QStringLiteral("importar_csv_parametros"));
        }
        EXPECT_TRUE(siguiente(w).isEmpty());
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaCampos());
        EXPECT_EQ(w.grupoCamposTabla()->title(), QStringLiteral("Campos tabla SOLICITA"));
        ASSERT_EQ(w.camposSeleccion()->count(), 1);
        EXPECT_EQ(w.camposSeleccion()->item(0)->text(), QStringLiteral("SO_FOLIO"));
        // The key column taken out: refused with the table's keys.
        w.camposSeleccion()->setCurrentRow(0);
        w.camposSeleccion()->item(0)->setSelected(true);
        w.listas()->rechazar();
        // With no columns left, the message is the one for an empty selection. The message that
        // names the key appears further down, once other columns are chosen without it.
        EXPECT_EQ(siguiente(w, {mrOk}),
                  QStringList{QString::fromUtf8("No ha seleccionado campos a importar")});
        // Each column is looked up by its exact name and selected alone, because escoger acts on
        // the selection. Chosen columns are added at the end, so the list takes the order of this
        // loop.
        for (const char *campo : {"SO_FOLIO", "SO_APE_PAT", "SO_FEC_INI"}) {
            QListWidgetItem *item =
                w.camposDisponibles()->findItems(QString::fromLatin1(campo), Qt::MatchExactly).front();
            w.camposDisponibles()->clearSelection();
            w.camposDisponibles()->setCurrentItem(item);
            item->setSelected(true);
            w.listas()->escoger();
        }
        // Row 0 is SO_FOLIO, the first one chosen above. The two columns that stay make the
        // selection non-empty, so now the check on the keys answers.
        w.camposSeleccion()->setCurrentRow(0);
        w.camposSeleccion()->item(0)->setSelected(true);
        w.listas()->rechazar();
        EXPECT_EQ(siguiente(w, {mrOk}), QStringList{QString::fromUtf8(
                                            "Los campos llave: SO_FOLIO deben incluirse en la importación")});
        QListWidgetItem *folio =
            w.camposDisponibles()->findItems(QStringLiteral("SO_FOLIO"), Qt::MatchExactly).front();
        w.camposDisponibles()->clearSelection();
        w.camposDisponibles()->setCurrentItem(folio);
        folio->setSelected(true);
        w.listas()->escoger();
        // The folio came back at the end, in row 2. Two moves up take the order from surname,
        // date, folio to surname, folio, date and then folio, surname, date, which is the order of
        // the fields in the file's lines.
        w.camposSeleccion()->setCurrentRow(2);
        w.camposSeleccion()->item(2)->setSelected(true);
        w.listas()->subir();
        w.listas()->subir();
        EXPECT_EQ(w.camposTexto(), QStringLiteral("SO_FOLIO,SO_APE_PAT,SO_FEC_INI"));
        if (vuelta == 1) {
            testing::capturaSiSePide(&w, QStringLiteral("importar_csv_campos"));
        }

        // The error list first, then the rows; both accepted.
        std::vector<int> errores;
        int renglones = 0;
        {
            // The answers are used in the order given, so the error list must open before the grid
            // of rows. A dialog of another type makes the reference cast throw, and no pending
            // answers at the end proves that both dialogs appeared.
            ModalScript modales;
            modales.answer([&](QDialog &forma) {
                auto &lista = dynamic_cast<BaseGridShow &>(forma);
                for (ClientDataSet *ds = lista.dataset(); ds != nullptr && !ds->eof(); ds->next()) {
                    errores.push_back(ds->field(QStringLiteral("RENGLON")).asInteger());
                }
                lista.ok()->click();
            });
            modales.answer([&](QDialog &forma) {
                auto &filas = dynamic_cast<BasicoGridSelect &>(forma);
                renglones = filas.dataset()->recordCount();
                filas.ok()->click();
            });
            EXPECT_TRUE(siguiente(w).isEmpty());
            EXPECT_EQ(modales.pendingAnswers(), 0);
        }
        // Error rows carry the line number in the file, counted from 1. The second grid holds 4
        // rows for the file's 4 lines, so its count is not that of the good ones.
        EXPECT_EQ(errores, (std::vector<int>{2, 4}));
        EXPECT_EQ(renglones, 4);
        ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        EXPECT_EQ(w.archivoVerif(), archivo);
        EXPECT_EQ(
            w.parameterList().at(w.parameterList().indexOf(QStringLiteral("FormatoImpFecha"))).value.toInt(),
            1);
        EXPECT_EQ(w.advertencia()->text(),
                  QString::fromUtf8("Al aplicar el proceso se añadirá la información contenida en el archivo "
                                    "solicita.csv en la base de datos seleccionada."));
        if (vuelta == 1) {
            testing::capturaSiSePide(&w, QStringLiteral("importar_csv_ejecucion"));
        }
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
        EXPECT_EQ(solicitantes(), esperados);
        // The second run finds folios 1 and 2 in the table, reports them as existing and leaves
        // the rows as they were; it still ends with epsOK.
        EXPECT_TRUE(bitacora().contains(
            vuelta == 1 ? QStringLiteral("Tabla SOLICITA de la base de datos SELWIZ: 2 "
                                         "registros agregados, 0 reemplazados")
                        : QString::fromUtf8("2 registros ya existían y no se importaron")));
    }
}

// Refusing the error list keeps the wizard on the columns page and forgets the file: the next
// Next verifies it again without asking.
TEST_F(WizSistImportarTablasTest, aRefusedErrorListKeepsTheColumnsPageAndVerifiesAgain)
{
    // The first line's "x" is no valid value for SO_FOLIO, the key column that comes chosen, so
    // one error is certain without picking any column.
    const QString archivo = escribe("malo.csv", QByteArray("x\n2\n"));
    WizSistImportarTablasCSV w(*dm, contexto);
    w.show();
    eligeTabla(w, "SOLICITA");
    w.archivo()->setText(archivo);
    siguiente(w);
    // The second attempt is the real check: had the file been remembered, the question about
    // verifying again would appear among the messages. Just one answer is scripted because
    // refusing the error list must also keep the grid of rows from opening.
    for (int intento = 0; intento < 2; ++intento) {
        ModalScript modales;
        modales.answer([](QDialog &forma) { dynamic_cast<BaseGridShow &>(forma).cancelar()->click(); });
        EXPECT_TRUE(siguiente(w).isEmpty());
        EXPECT_EQ(modales.pendingAnswers(), 0);
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaCampos());
        EXPECT_TRUE(w.archivoVerif().isEmpty());
    }
    EXPECT_TRUE(terminados.empty());
}

} // namespace cardo
