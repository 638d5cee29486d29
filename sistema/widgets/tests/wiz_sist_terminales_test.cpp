/*
 * Checks how the terminals file is read and then runs the wizards that import terminals, extract
 * and transform punches, purge the biometric log, assign biometric ids and groups, and update card
 * numbers. The fixture gives them a context with fixed dates, a temporary folder and the process
 * module. A test fills in a page, collects the messages from the step to the next one, compares
 * the parameters to be sent and applies. The module's callback and a replaced desktop opener
 * record finished runs, result texts and opened files. The outcome is then read from the server's
 * tables or from the files written.
 */
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "foundation/cifrado.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "sistema/lista_terminales.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/tests/pasos_wizard_prueba.h"
#include "sistema/widgets/wiz_sist_terminales.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace cardo {

namespace {

// A file that cannot be opened reads as empty, so comparing with the expected text fails for an
// absent file and an empty one alike.
QByteArray wstLee(const QString &archivo)
{
    QFile file(archivo);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes without text translation, so the line ends under test reach the disk as given. A failed
// ASSERT leaves just this helper; the calling test goes on with its failure recorded.
void wstEscribe(const QString &archivo, const QByteArray &bytes)
{
    QFile file(archivo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives the parameters as "name=value" in the order they were added, so one comparison covers
// names, values, order and the absence of extra ones.
QStringList wstEnviados(const VelaParams &p)
{
    QStringList lista;
    for (int i = 0; i < p.count(); ++i) {
        lista << p.at(i).name + u'=' + p.at(i).value.toString();
    }
    return lista;
}

// For lists where the names and their order are what is checked and the values are left aside.
QStringList wstNombres(const VelaParams &p)
{
    QStringList lista;
    for (int i = 0; i < p.count(); ++i) {
        lista << p.at(i).name;
    }
    return lista;
}

// Builds the expected text by converting the date through OleVariant instead of writing a date
// format into the tests, for comparison with the output of wstEnviados.
QString wstFecha(const QDate &d)
{
    return OleVariant(DateTime::fromQDate(d)).toString();
}

} // namespace

// The record rules of the terminals file: only "|" splits, quotes are dropped, a record counts
// with field 2 "1" and a name, and a line that is no scrambled text is named and left out.
TEST(ListaTerminales, recordsSplitOnBarsOnlyAndBadLinesAreNamed)
{
    // Fields count from 0. In "A| Planta Norte |1| 12 |otro" field 1 is the name, field 2 the flag
    // and field 3 the id; each is trimmed, field 4 is ignored, and the result is "Planta
    // Norte|12". Without an id the bar is left out, and a doubled quote inside quotes stays as
    // one.
    const struct
    {
        const char *registro;
        const char *entrada;
    } casos[] = {
        {"A|T1|1", "T1"},
        {"A|T2|0", ""},
        {"A|T3|1|X", "T3|X"},
        {"A||1", ""},
        {"A|T4", ""},
        {"A|Planta Norte|1", "Planta Norte"},
        {"A| Planta Norte |1| 12 |otro", "Planta Norte|12"},
        {"A|\"Caseta \"\"B\"\"\"|1", "Caseta \"B\""},
        {"A|T5| 1 ", "T5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.registro);
        EXPECT_EQ(ListaTerminales::entrada(QString::fromUtf8(c.registro)), QString::fromUtf8(c.entrada));
    }
    const LecturaTerminales lectura = ListaTerminales::lee({
        cifraClave(QStringLiteral("A|T1|1")),
        cifraClave(QStringLiteral("A|T2|0")),
        QStringLiteral("no es hexadecimal"),
        QString(),
        QStringLiteral("  ") + cifraClave(QStringLiteral("A|T3|1|X")) + QStringLiteral("  "),
        cifraClave(QStringLiteral("A||1")),
        cifraClave(QStringLiteral("A|T6|1")).chopped(1),
        QStringLiteral("0A"),
    });
    // The accepted entries are joined by commas. The numbers in the notices count the file's lines
    // from 1, skipped and blank ones included, so a user can find them in the file.
    EXPECT_EQ(lectura.lista, QStringLiteral("T1,T3|X"));
    EXPECT_EQ(lectura.omitidos,
              (QStringList{QString::fromUtf8("Renglón 3: no es un registro cifrado de terminal"),
                           QString::fromUtf8("Renglón 7: no es un registro cifrado de terminal"),
                           QString::fromUtf8("Renglón 8: no es un registro cifrado de terminal")}));
}

// The file's lines end at CR LF, LF or CR, the last one with or without an end.
TEST(ListaTerminales, theFileIsReadAsTextLinesWhateverEndsThem)
{
    QTemporaryDir dir;
    // CR LF counts as one end, so "\r\n\n" is two empty lines and not three. An end closes a line
    // and does not open another, so "a\r\n" is a single line. In the last case \xed is one byte
    // read as "í"; the hex escape stops there because "n" is no hex digit.
    const struct
    {
        QByteArray contenido;
        QStringList lineas;
    } casos[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"\r\n\n", {"", ""}},
        {"", {}},
        {"una l\xednea", {QString::fromUtf8("una línea")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.contenido.toStdString());
        const QString archivo = dir.filePath(QStringLiteral("lineas.txt"));
        wstEscribe(archivo, c.contenido);
        EXPECT_EQ(ListaTerminales::lineasArchivo(archivo), c.lineas);
    }
    // A file that does not exist gives the same empty list as an empty one, so the wizard has to
    // check for existence itself.
    EXPECT_TRUE(ListaTerminales::lineasArchivo(dir.filePath(QStringLiteral("no_existe.txt"))).isEmpty());
}

// The terminal, card and punch wizards against the stand-in server, as the demo's administrator
// in the demo company; the runs go through the process module's threads and their end handling.
class WizSistTerminalesTest : public DmSistemaAdministradorTest
{
protected:
    // The base fixture has to run first, since the server's databases and dm are used below. The
    // module is built before the launchers, which take a reference to it, and the context is
    // filled last with plain pointers to objects the fixture owns.
    void SetUp() override
    {
        DmSistemaAdministradorTest::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        // The tests add the terminals' log rows they read to the first three of the demo's.
        sqlExec(sistema(), QStringLiteral("DELETE FROM BITACORA_BIO WHERE WS_FOLIO > 3"));
        // Called for its effect on the session, not for the list: the company record passed here
        // leaves the demo company open, and the import later depends on that because it names no
        // company.
        APIClienteConsultas::getSingleton().getProcessList(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1),
                                                           5, 0, 0, DateTime(), DateTime());
        procesos = std::make_unique<DmProcesos>([] {
            return ContextoProceso::de(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1), 1,
                                       QStringLiteral("PC"));
        });
        // Keeps the info and the message text of a run together, so terminados and resultados have
        // the same length and their last elements belong to the same run.
        procesos->setMuestraResultado([this](const ProcessInfo &info, const QString &mensajes, bool) {
            terminados.push_back(info);
            resultados << mensajes;
            return 0;
        });
        // The runs' logs go to the datos subfolder, apart from carpetaDocumentos below, where the
        // wizards place the output files they suggest.
        procesos->setCarpetaBitacoras(carpeta.filePath(QStringLiteral("datos")));
        arrancadores = std::make_unique<ArrancadoresProcesos>(*procesos);
        contexto.arrancadores = arrancadores.get();
        contexto.procesos = procesos.get();
        contexto.sistema = dm.get();
        contexto.empresaActiva = [] { return QStringLiteral("DEMO"); };
        // Fixed dates keep the tests independent of the current day. The purge wizard opens on the
        // default date, 31 March, and the extraction wizard on the period from 1 to 7 March.
        contexto.fechaDefault = [] { return DateTime::fromQDate(QDate(2026, 3, 31)); };
        contexto.inicioPeriodo = [] { return DateTime::fromQDate(QDate(2026, 3, 1)); };
        contexto.finPeriodo = [] { return DateTime::fromQDate(QDate(2026, 3, 7)); };
        contexto.carpetaDocumentos = [this] { return carpeta.path(); };
        // Records the path and reports success, so nothing opens on the desktop. The function
        // captures this fixture and must be removed before the fixture goes away.
        instalaAbridorEscritorio([this](const QUrl &url) {
            abiertos << url.toLocalFile();
            return true;
        });
    }

    void TearDown() override
    {
        // The opener goes first because it points into this fixture. The launchers follow before
        // the module they refer to, and the base fixture comes last.
        instalaAbridorEscritorio({});
        arrancadores.reset();
        procesos.reset();
        DmSistemaAdministradorTest::TearDown();
    }

    // Applies and waits for the run to end; its status.
    ProcessStatus aplica(CxBaseWizard &w)
    {
        // The count is taken before the click, so the wait below looks for a new result and not
        // for one left by an earlier case of a loop.
        const std::size_t antes = terminados.size();
        w.ejecutar()->click();
        // The result alone is not enough: the module must also be idle, so that the next run or
        // TearDown does not meet one that is still closing.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return terminados.size() > antes && procesos->procesosActivos() == 0; }, 60'000));
        // On a timeout the still running status is returned, which also fails the caller's
        // comparison.
        return terminados.size() > antes ? terminados.back().status() : ProcessStatus::epsEjecutando;
    }

    // Gives just the path and creates nothing, so the tests can use it for files that must not
    // exist.
    QString ruta(const char *nombre) const { return carpeta.filePath(QString::fromLatin1(nombre)); }

    // Adds one row to the biometric log with bound values. Use folios above 3, since SetUp keeps
    // the demo's first three rows.
    void entradaBitacora(int folio, const QDateTime &fecha, const char *empresa, int empleado, int terminal,
                         const char *mensaje)
    {
        sqlExec(
            sistema(),
            QStringLiteral("INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, "
                           "WS_MENSAJE) VALUES (?, ?, ?, ?, ?, ?)"),
            {folio, fecha, QLatin1String(empresa), empleado, terminal, QLatin1String(mensaje)});
    }

    // The operation the server recorded for the last run of the company.
    QString operacionRegistrada()
    {
        // Takes the newest run's registration message, by highest folio, and returns its second
        // line: sections count from 0, so section 1 is the text after the first line break, such
        // as "Operación: sistema/AsignaNumBiometricos".
        const QString texto =
            sqlScalar(demo(), QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PM_TEXTO LIKE "
                                             "'Proceso registrado%' ORDER BY PC_FOLIO DESC LIMIT 1"))
                .toString();
        return texto.section(u'\n', 1, 1);
    }

    QTemporaryDir carpeta;
    std::unique_ptr<DmProcesos> procesos;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoTerminales contexto;
    std::vector<ProcessInfo> terminados;
    QStringList resultados;
    QStringList abiertos;
};

// The import: the file must exist; the lines that are no scrambled text are named and the rest
// goes on; the server stores each good entry once, reports the repeated and the bad ones, and the
// log goes to the application's data folder, opened through the allow-listed opener.
TEST_F(WizSistTerminalesTest, theImportStoresGoodEntriesOnceAndReportsTheRest)
{
    WizSistImportaTerminales w(contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("wiz_importa_terminales_parametros"));
    // An empty name, an absent file and a folder all get the same message. The folder shows that a
    // path that merely exists is not enough.
    for (const QString &nombre : {QString(), ruta("no_existe.txt"), carpeta.path()}) {
        SCOPED_TRACE(nombre.toStdString());
        w.archivo()->setText(nombre);
        EXPECT_EQ(
            siguienteWizard(w, {mrOk}),
            QStringList{QString::fromUtf8("¡ Error ! Es necesario especificar un archivo de terminales")});
        EXPECT_EQ(paginaWizard(w), QStringLiteral("Parametros"));
    }
    const QString archivo = ruta("terminales.txt");
    // Each line has its purpose: a good entry with id 7, a name that differs from an existing one
    // just in case, a line that is not scrambled, a repeated name, an id that is no number, and a
    // record with flag 0. The empty last element makes the file end with CR LF.
    wstEscribe(archivo, (QStringList{cifraClave(QStringLiteral("0|Entrada Norte|1|7")),
                                     cifraClave(QStringLiteral("0|comedor|1")), QStringLiteral("ZZ-dañado"),
                                     cifraClave(QStringLiteral("0|Entrada Norte|1")),
                                     cifraClave(QStringLiteral("0|Bodega|1|abc")),
                                     cifraClave(QStringLiteral("0|Patio|0")), QString()})
                            .join(QStringLiteral("\r\n"))
                            .toUtf8());
    // The blanks around the path are dropped, as the description sent further down shows the bare
    // path.
    w.archivo()->setText(QStringLiteral("  ") + archivo + QStringLiteral(" "));
    // This message is a notice and not a refusal: after OK the wizard moves on to the execution
    // page with the remaining lines.
    EXPECT_EQ(siguienteWizard(w, {mrOk}),
              QStringList{QString::fromUtf8("Estos renglones del archivo no se importarán:\r\n"
                                            "Renglón 3: no es un registro cifrado de terminal")});
    ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
    // The client does not remove repeated names or check ids, so four entries travel and the
    // server judges them. Patio, with flag 0, is left out without being named.
    EXPECT_EQ(
        wstEnviados(w.parameterList()),
        QStringList{QStringLiteral("ListaTerminales=Entrada Norte|7,comedor,Entrada Norte,Bodega|abc")});
    EXPECT_EQ(wstEnviados(w.descripciones()),
              QStringList{QStringLiteral("Archivo de terminales=") + archivo});
    testing::capturaSiSePide(&w, QStringLiteral("wiz_importa_terminales_ejecucion"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    // The table starts with three terminals and gains one. The entry "comedor" is taken as the
    // existing "Comedor", so names are compared without regard to case.
    EXPECT_EQ(EndToEndTest::filasDe(
                  sistema(), QStringLiteral("SELECT TE_NOMBRE, TE_ID FROM TERMINAL ORDER BY TE_CODIGO")),
              (QStringList{QStringLiteral("Entrada Planta|1"), QStringLiteral("Comedor|5"),
                           QStringLiteral("Caseta Norte|2"), QStringLiteral("Entrada Norte|7")}));
    const QString bitacora = carpeta.filePath(QStringLiteral("datos/ImportaTerminales.log"));
    // The log has one line per entry sent, in the order sent, with CR LF ends and one byte per
    // accented letter. The total "1 de 4" counts those entries, not the file's six records.
    EXPECT_EQ(
        wstLee(bitacora),
        QString::fromUtf8("Importación de terminales\r\n"
                          "Terminal «Entrada Norte» importada con el número 4\r\n"
                          "Terminal «comedor» no importada: ya existe una terminal con ese nombre\r\n"
                          "Terminal «Entrada Norte» no importada: ya existe una terminal con ese nombre\r\n"
                          "Terminal «Bodega|abc» no importada: el identificador «abc» no es válido\r\n"
                          "Terminales importadas: 1 de 4\r\n")
            .toLatin1());
    EXPECT_EQ(abiertos, QStringList{QFileInfo(bitacora).absoluteFilePath()});
}

// The import runs under the terminals' right to import them (667 bit 32): a session without it is
// refused and nothing is stored.
TEST_F(WizSistTerminalesTest, theImportNeedsTheRightToImportTerminals)
{
    const QString archivo = ruta("terminales.txt");
    wstEscribe(archivo, cifraClave(QStringLiteral("0|Caseta Sur|1")).toLatin1());
    // The rest of the test runs as this user, whose group gets its rights in the loop, because the
    // administrator's session would not show the refusal.
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    // The import names no company: it runs in the session's.
    APIClienteConsultas::getSingleton().getProcessList(appserverTestEmpresa(QStringLiteral("DEMO"), 2, 2), 5,
                                                       0, 0, DateTime(), DateTime());
    // The first mask, 1 | 64 = 65, grants other rights but lacks bit 32; the second, 1 | 32 = 33,
    // has it. The refused case goes first so that the count is still 3 there, and the accepted one
    // then raises it to 4.
    const struct
    {
        int bits;
        ProcessStatus status;
        const char *error;
        int terminales;
    } casos[] = {{1 | 64, ProcessStatus::epsCatastrofico, "No tiene derecho para esta operación", 3},
                 {1 | 32, ProcessStatus::epsOK, "", 4}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bits);
        // The right is changed between runs without a new login, and the next run already follows
        // it.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 667, c.bits);
        WizSistImportaTerminales w(contexto);
        w.show();
        w.archivo()->setText(archivo);
        // The pages let the user through in both cases. The refusal comes from the run itself, as
        // its status and error text.
        EXPECT_TRUE(siguienteWizard(w).isEmpty());
        EXPECT_EQ(aplica(w), c.status);
        EXPECT_EQ(terminados.back().error(), QString::fromUtf8(c.error));
        EXPECT_EQ(EndToEndTest::filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM TERMINAL")),
                  QStringList{QString::number(c.terminales)});
    }
}

// The punch extraction: the checks in their order (a kept existing file skips the dates), the
// notice by terminal, and the lines of the log's punches written byte for byte to the file the
// wizard chose.
TEST_F(WizSistTerminalesTest, theExtractionChecksInOrderAndWritesTheChosenFile)
{
    // Punches after the period, of another company, and the last minute of the period's end.
    entradaBitacora(20, QDateTime(QDate(2026, 3, 3), QTime(18, 30)), "DEMO", 2, 2, "Checada registrada");
    entradaBitacora(21, QDateTime(QDate(2026, 3, 8), QTime(0, 0)), "DEMO", 1, 1, "Checada registrada");
    entradaBitacora(22, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), "OTRA", 1, 1, "Checada registrada");
    // The end date covers its whole day: the wizard sends 7 March, this punch at 23:59 is
    // exported, and the one at midnight of 8 March is not.
    entradaBitacora(23, QDateTime(QDate(2026, 3, 7), QTime(23, 59)), "DEMO", 1, 3, "Checada registrada");
    WizSistExtraerChecadasReloj w(contexto);
    w.show();
    EXPECT_EQ(QDir::fromNativeSeparators(w.archivo()->text()), ruta("Reloj.Dat"));
    EXPECT_EQ(w.inicio()->value().toQDate(), QDate(2026, 3, 1));
    EXPECT_EQ(w.fin()->value().toQDate(), QDate(2026, 3, 7));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_extraer_checadas_parametros"));
    // The second name has a folder and an extension but just a blank before the dot, and it counts
    // as empty too.
    for (const QString &nombre : {QStringLiteral("   "), carpeta.path() + QStringLiteral("/ .dat")}) {
        SCOPED_TRACE(nombre.toStdString());
        w.archivo()->setText(nombre);
        EXPECT_EQ(siguienteWizard(w, {mrOk}),
                  QStringList{QString::fromUtf8("El nombre del archivo no puede quedar vacío")});
        EXPECT_EQ(paginaWizard(w), QStringLiteral("Parametros"));
    }
    const QString archivo = ruta("Reloj.Dat");
    // The old content makes the wizard ask about replacing the file, and the byte comparison at
    // the end shows that none of it stays.
    wstEscribe(archivo, "viejo");
    w.archivo()->setText(archivo);
    // Sets an end date before the start on purpose. With the answer No the date error does not
    // appear, because the step ends at the file question; with Yes both messages come, which fixes
    // the order of the checks.
    w.fin()->setValue(DateTime::fromQDate(QDate(2026, 2, 1)));
    const QString pregunta =
        QStringLiteral("El archivo ") + archivo + QStringLiteral(" ya existe\r\n¿ Desea reemplazarlo ? ");
    EXPECT_EQ(siguienteWizard(w, {mrNo}), QStringList{pregunta});
    EXPECT_EQ(paginaWizard(w), QStringLiteral("Parametros"));
    EXPECT_EQ(
        siguienteWizard(w, {mrYes, mrOk}),
        (QStringList{pregunta, QStringLiteral("La fecha inicial debe ser menor o igual a la fecha final")}));
    EXPECT_EQ(paginaWizard(w), QStringLiteral("Parametros"));
    w.fin()->setValue(DateTime::fromQDate(QDate(2026, 3, 7)));
    EXPECT_EQ(siguienteWizard(w, {mrYes}), QStringList{pregunta});
    ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(
        w.advertencia()->text(),
        QString::fromUtf8("Al aplicar el proceso se efectuará la exportación de las checadas de todas las "
                          "terminales para las fechas seleccionadas."));
    // With no terminal chosen, the number sent is 0 and the notice speaks of all terminals.
    EXPECT_EQ(wstEnviados(w.parameterList()),
              (QStringList{QStringLiteral("Archivo=") + archivo, QStringLiteral("Terminal=0"),
                           QStringLiteral("Inicio=") + wstFecha(QDate(2026, 3, 1)),
                           QStringLiteral("Fin=") + wstFecha(QDate(2026, 3, 7))}));
    EXPECT_EQ(wstNombres(w.descripciones()),
              (QStringList{QStringLiteral("Archivo"), QStringLiteral("Terminal"),
                           QStringLiteral("Fecha inicial"), QStringLiteral("Fecha final")}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_extraer_checadas_ejecucion"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    // Each punch left-aligned in 31 characters, CR LF after each, in the log's order.
    EXPECT_EQ(wstLee(archivo), QByteArray("1000000001202603020705"
                                          "0001     \r\n"
                                          "1000000002202603031830"
                                          "0002     \r\n"
                                          "1000000001202603072359"
                                          "0003     \r\n"));
    // The three are the demo's own punch of 2 March and folios 20 and 23. Folio 21 falls after the
    // period and folio 22 belongs to another company.
    EXPECT_EQ(resultados.back(), QStringLiteral("3 Checadas exportadas"));
}

// The chooser starts from the edit's text and a cancelled one keeps it; the notice names the
// terminal chosen, which is sent by its number.
TEST_F(WizSistTerminalesTest, theExtractionOfOneTerminalNamesIt)
{
    // An empty respuesta plays a cancelled chooser, which hands back the current text. The chooser
    // keeps references to both variables, so the test can change the answer between clicks.
    QStringList pedidos;
    QString respuesta;
    contexto.escogeArchivo = [&](const QString &, const QString &actual, const QString &filtro,
                                 const QString &extension, bool guardar) {
        pedidos << actual + u'|' + filtro + u'|' + extension + u'|' + (guardar ? u'S' : u'N');
        return respuesta.isEmpty() ? actual : respuesta;
    };
    WizSistExtraerChecadasReloj w(contexto);
    w.show();
    w.archivo()->setText(ruta("Actual.dat"));
    w.buscar()->click();
    EXPECT_EQ(w.archivo()->text(), ruta("Actual.dat"));
    respuesta = ruta("Uno.dat");
    w.buscar()->click();
    EXPECT_EQ(w.archivo()->text(), ruta("Uno.dat"));
    // Both requests start from Actual.dat because the first, cancelled one left the edit
    // unchanged. The final S shows that the chooser is asked for a file to save, not to open.
    EXPECT_EQ(pedidos,
              (QStringList{ruta("Actual.dat") + QStringLiteral("|ASCII Reloj (*.dat);;Todos (*.*)|dat|S"),
                           ruta("Actual.dat") + QStringLiteral("|ASCII Reloj (*.dat);;Todos (*.*)|dat|S")}));
    w.terminal()->setLlave(QStringLiteral("2"));
    // No message is expected, since Uno.dat does not exist and so there is no question about
    // replacing it.
    EXPECT_TRUE(siguienteWizard(w).isEmpty());
    ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(
        w.advertencia()->text(),
        QString::fromUtf8("Al aplicar el proceso se efectuará la exportación de las checadas de la terminal "
                          "2: Comedor para las fechas seleccionadas."));
    EXPECT_TRUE(wstEnviados(w.parameterList()).contains(QStringLiteral("Terminal=2")));
}

// The transformation: the source must exist, a kept existing output keeps the page, an output
// without extension is refused; the source goes whole with CR LF lines, and the server's good
// lines reach the chosen file while each bad one is reported.
TEST_F(WizSistTerminalesTest, theTransformationSendsTheSourceAndWritesTheGoodLines)
{
    WizSistRecuperaChecadas w(contexto);
    w.show();
    EXPECT_EQ(QDir::fromNativeSeparators(w.salida()->text()), ruta("RELOJ.DAT"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_recupera_checadas_parametros"));
    w.fuente()->setText(ruta("falta.txt"));
    EXPECT_EQ(siguienteWizard(w, {mrOk}),
              QStringList{QString::fromUtf8("¡ Error ! Es necesario especificar un archivo de terminales.")});
    const QString fuente = ruta("checadas.txt");
    wstEscribe(fuente, "1,1,20260302,0705\n2,99999,20260302,0800\r\n\n2,2,20261302,0900\r2,2,20260303,1830");
    w.fuente()->setText(fuente);
    w.salida()->setText(ruta("RELOJ"));
    EXPECT_EQ(
        siguienteWizard(w, {mrOk}),
        QStringList{QString::fromUtf8("¡ Error ! Es necesario especificar un nombre al archivo de salida.")});
    EXPECT_EQ(paginaWizard(w), QStringLiteral("Parametros"));
    const QString salida = ruta("RELOJ.DAT");
    wstEscribe(salida, "viejo");
    w.salida()->setText(salida);
    // Just the number of messages is checked here: one question about the existing output file. No
    // stays on the page and Yes moves on.
    EXPECT_EQ(siguienteWizard(w, {mrNo}).size(), 1);
    EXPECT_EQ(paginaWizard(w), QStringLiteral("Parametros"));
    EXPECT_EQ(siguienteWizard(w, {mrYes}).size(), 1);
    ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
    const VelaParams &p = w.parameterList();
    // Despite its name, RutaArchivoFuente carries the content of the source file and not its path,
    // as the next check shows. The path appears in the descriptions.
    EXPECT_EQ(wstNombres(p),
              (QStringList{QStringLiteral("RutaArchivoFuente"), QStringLiteral("RutaSalidaArchivo")}));
    // Each line now ends in CR LF, the last one included. The empty line is sent too, so the line
    // numbers the server reports match those of the user's file.
    EXPECT_EQ(
        p.at(0).value.toByteArray(),
        QByteArray(
            "1,1,20260302,0705\r\n2,99999,20260302,0800\r\n\r\n2,2,20261302,0900\r\n2,2,20260303,1830\r\n"));
    EXPECT_EQ(wstEnviados(w.descripciones()),
              (QStringList{QStringLiteral("Archivo de terminales=") + fuente,
                           QStringLiteral("Salida de archivo POLL=") + salida}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_recupera_checadas_ejecucion"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    // The line "2,2,20260303,1830" becomes 1000000002 with the employee at its end, then 20260303,
    // 1830 and terminal 0002. That makes 26 characters, and five blanks fill the record to 31
    // before CR LF. The old content is gone.
    EXPECT_EQ(wstLee(salida), QByteArray("1000000001202603020705"
                                         "0001     \r\n"
                                         "1000000002202603031830"
                                         "0002     \r\n"));
    // The numbers 2 and 4 count the empty third line, which itself brings no message. Bad lines
    // are reported while the run still ends with epsOK.
    EXPECT_EQ(
        EndToEndTest::filasDe(demo(), QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PM_TIPO = 1 AND "
                                                     "PM_TEXTO LIKE 'Renglón%' ORDER BY PC_FOLIO, PM_ORDEN")),
        (QStringList{QString::fromUtf8("Renglón 2: el empleado «99999» no existe"),
                     QString::fromUtf8("Renglón 4: la fecha «20261302» no es válida (AAAAMMDD)")}));
}

// The log purge: the date range is checked; the run deletes the company's entries of the range only.
TEST_F(WizSistTerminalesTest, theLogPurgeDeletesTheCompanysRange)
{
    // Both rows must survive: folio 30 lies in the range but belongs to another company, and folio
    // 31 belongs to the demo company but is dated two days after the range.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO BITACORA_BIO (WS_FOLIO, WS_FECHA, CM_CODIGO, CB_CODIGO, TE_CODIGO, "
                           "WS_MENSAJE) VALUES (30, '2026-03-02 10:00:00', 'OTRA', 1, 1, 'x'), "
                           "(31, '2026-03-04 10:00:00', 'DEMO', 1, 1, 'x')"));
    WizDepuraBitBiometrico w(contexto);
    w.show();
    EXPECT_EQ(w.inicio()->value().toQDate(), QDate(2026, 3, 31));
    w.inicio()->setValue(DateTime::fromQDate(QDate(2026, 3, 3)));
    w.fin()->setValue(DateTime::fromQDate(QDate(2026, 3, 2)));
    EXPECT_EQ(
        siguienteWizard(w, {mrOk}),
        QStringList{QString::fromUtf8("¡Error en rango de fechas! La fecha final debe ser mayor o igual a la "
                                      "fecha inicial")});
    // Start and end are now the same day, which is accepted: the check refuses just an end before
    // the start.
    w.inicio()->setValue(DateTime::fromQDate(QDate(2026, 3, 2)));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_depura_bitacora_bio_parametros"));
    EXPECT_TRUE(siguienteWizard(w).isEmpty());
    ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
    // The page has no company to choose; the one sent comes from the context's empresaActiva.
    EXPECT_EQ(wstEnviados(w.parameterList()),
              (QStringList{QStringLiteral("FechaInicio=") + wstFecha(QDate(2026, 3, 2)),
                           QStringLiteral("FechaFin=") + wstFecha(QDate(2026, 3, 2)),
                           QStringLiteral("Empresa=DEMO")}));
    EXPECT_EQ(wstNombres(w.descripciones()),
              (QStringList{QStringLiteral("Empresa"), QStringLiteral("Fecha Inicial"),
                           QStringLiteral("Fecha Final")}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_depura_bitacora_bio_ejecucion"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    // The demo's three rows are gone, so an end date without a time still covers the entries made
    // during that day.
    EXPECT_EQ(
        EndToEndTest::filasDe(sistema(), QStringLiteral("SELECT WS_FOLIO FROM BITACORA_BIO ORDER BY 1")),
        (QStringList{QStringLiteral("30"), QStringLiteral("31")}));
}

// Biometric ids and groups: the group is required; 172 numbers the employees without an id after
// the highest given, 173 moves only those with one; the verification lists carry id and group.
TEST_F(WizSistTerminalesTest, idsAndGroupsGoToTheFilteredEmployees)
{
    // Clears all ids and groups first, so that employee 1 with id 40 holds the highest number
    // given and the ids that follow can be foretold.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = 0, CB_GP_COD = NULL"));
    sqlExec(demo(),
            QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = 40, CB_GP_COD = 'OFICIN' WHERE CB_CODIGO = 1"));
    // The order counts: the first pass gives employee 2 the id that the second pass needs in order
    // to move that employee to another group.
    for (const int proceso : {WizAsignaBiometricos::kAsignaNumeros, WizAsignaBiometricos::kAsignaGrupo}) {
        SCOPED_TRACE(proceso);
        WizAsignaBiometricos w(proceso, contexto);
        w.show();
        EXPECT_EQ(siguienteWizard(w, {mrOk}),
                  QStringList{QStringLiteral("¡ Error ! Es necesario especificar un grupo de terminales")});
        w.grupo()->setLlave(proceso == 172 ? QStringLiteral("PLANTA") : QStringLiteral("COMEDO"));
        testing::capturaSiSePide(&w, QStringLiteral("wiz_asigna_biometricos_%1_parametros").arg(proceso));
        EXPECT_TRUE(siguienteWizard(w).isEmpty());
        testing::capturaSiSePide(&w, QStringLiteral("wiz_asigna_biometricos_%1_filtros").arg(proceso));
        w.rbRango()->setChecked(true);
        w.eInicial()->setText(QStringLiteral("1"));
        // 173 leaves employee 3 out: its id given by 172 keeps its group.
        w.eFinal()->setText(proceso == 172 ? QStringLiteral("3") : QStringLiteral("2"));
        EXPECT_TRUE(siguienteWizard(w).isEmpty());
        ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
        const QStringList nombres = wstNombres(w.parameterList());
        // Fixes the first three and the last two parameters. What lies between them is not
        // compared.
        EXPECT_EQ(nombres.mid(0, 3), (QStringList{QStringLiteral("RangoLista"), QStringLiteral("Condicion"),
                                                  QStringLiteral("Filtro")}));
        EXPECT_EQ(nombres.mid(nombres.size() - 2),
                  (QStringList{QStringLiteral("Grupo"), QStringLiteral("Empresa")}));
        EXPECT_EQ(wstNombres(w.descripciones()).constLast(), QStringLiteral("Grupo de terminales"));
        testing::capturaSiSePide(&w, QStringLiteral("wiz_asigna_biometricos_%1_ejecucion").arg(proceso));
        // The list is asked for with a copy, so the wizard's own parameters stay apart from this
        // call.
        VelaParams p = w.parameterList();
        // Fetches the verification list into the module's dataset, read below. It changes no
        // employee: the list for 172 still shows id 0.
        arrancadores->getLista(proceso == 172 ? QStringLiteral("AsignaNumBiometricos")
                                              : QStringLiteral("AsignaGrupoTerminales"),
                               p);
        ClientDataSet &lista = procesos->cdsDataSet();
        QStringList vistos;
        for (lista.first(); !lista.eof(); lista.next()) {
            vistos << lista.field(QStringLiteral("CB_CODIGO")).asString() + u'|' +
                          lista.field(QStringLiteral("CB_ID_BIO")).asString() + u'|' +
                          lista.field(QStringLiteral("GP_DESCRIP")).asString();
        }
        // For 172 employee 1 is left out because it already has id 40. For 173 both have ids, and
        // the group shown is the one held before the run: 1 is still in the offices, while 2 has
        // id 41 and the group from the first pass.
        EXPECT_EQ(vistos, proceso == 172 ? (QStringList{QStringLiteral("2|0|"), QStringLiteral("3|0|")})
                                         : (QStringList{QStringLiteral("1|40|Oficinas corporativas"),
                                                        QString::fromUtf8("2|41|Planta León")}));
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
        // Without verification no list goes: the server applies the filters.
        EXPECT_EQ(operacionRegistrada(), proceso == 172
                                             ? QString::fromUtf8("Operación: sistema/AsignaNumBiometricos")
                                             : QString::fromUtf8("Operación: sistema/AsignaGrupoTerminales"));
    }
    // Employee 1 keeps id 40, and 2 and 3 got 41 and 42. The group COMEDO reached 1 and 2;
    // employee 3 was outside the second range and stays in PLANTA.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO, CB_ID_BIO, CB_GP_COD FROM EMPLEADO WHERE CB_CODIGO <= 3 "
                             "ORDER BY 1")),
        (QStringList{QStringLiteral("1|40|COMEDO"), QStringLiteral("2|41|COMEDO"),
                     QStringLiteral("3|42|PLANTA")}));
}

// With a verified list, only the rows left in the grid get the group; the grid shows the id and
// the group's description.
TEST_F(WizSistTerminalesTest, aVerifiedListSendsOnlyTheRowsLeft)
{
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = 0, CB_GP_COD = NULL"));
    // Employees 1 and 2 get ids 101 and 102. The others keep 0 and so do not qualify for this
    // process.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_ID_BIO = CB_CODIGO + 100, CB_GP_COD = 'OFICIN' "
                                   "WHERE CB_CODIGO IN (1, 2)"));
    WizAsignaBiometricos w(WizAsignaBiometricos::kAsignaGrupo, contexto);
    w.show();
    w.grupo()->setLlave(QStringLiteral("ACCESO"));
    EXPECT_TRUE(siguienteWizard(w).isEmpty());
    ASSERT_EQ(paginaWizard(w), QStringLiteral("FiltrosCondiciones"));
    EXPECT_TRUE(w.seleccionar()->isVisible());
    QStringList titulos;
    QStringList celdas;
    {
        // The script has to be in place before the click below, because the grid is modal and the
        // click returns once it has closed.
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            EXPECT_EQ(grid.windowTitle(), QStringLiteral("Lista de empleados a procesar"));
            QAbstractItemModel *m = grid.grid()->model();
            QHeaderView *cabecera = grid.grid()->horizontalHeader();
            // Goes through the columns in the order seen on screen, translating each visual
            // position to its model column and skipping hidden ones, so that the titles are
            // compared as the user sees them.
            for (int v = 0; v < cabecera->count(); ++v) {
                const int c = cabecera->logicalIndex(v);
                if (!grid.grid()->isColumnHidden(c)) {
                    titulos << m->headerData(c, Qt::Horizontal).toString();
                    celdas << m->index(0, c).data().toString();
                }
            }
            testing::capturaSiSePide(&grid, QStringLiteral("wiz_asigna_biometricos_grid"));
            // Selects the whole first row, employee 1, replacing any earlier selection, and then
            // excludes it. Just employee 2 is left when the list is accepted.
            grid.grid()->selectionModel()->select(m->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
            grid.excluir()->click();
            grid.ok()->click();
        });
        w.seleccionar()->click();
    }
    EXPECT_EQ(titulos,
              (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"),
                           QString::fromUtf8("Número biométrico"), QStringLiteral("Grupo de terminales")}));
    // value() gives an empty string for an index out of range, so a grid with fewer columns fails
    // the comparison instead of stopping the program.
    EXPECT_EQ(celdas.value(2), QStringLiteral("101"));
    EXPECT_EQ(celdas.value(3), QStringLiteral("Oficinas corporativas"));
    // Accepting the grid marks the list as verified. The steps after it depend on this, so the
    // test stops here if the mark is not set.
    ASSERT_TRUE(w.verificacion());
    EXPECT_TRUE(siguienteWizard(w).isEmpty());
    ASSERT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
    // Employee 1 matched the filters and had an id but was taken out of the grid, and keeps
    // OFICIN; employee 2 gets ACCESO. The condition on the id leaves the remaining employees out
    // of the comparison.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CB_CODIGO, CB_GP_COD FROM EMPLEADO WHERE CB_ID_BIO > 0 ORDER BY 1")),
        (QStringList{QStringLiteral("1|OFICIN"), QStringLiteral("2|ACCESO")}));
}

// The card and badge wizards open on their execution page with no way back; the run's log goes to
// the application's data folder and is opened.
TEST_F(WizSistTerminalesTest, theCardWizardsOpenOnTheirExecutionPage)
{
    // The three processes share one wizard class. The number given to the constructor decides the
    // notice shown and the name of the log file written.
    const struct
    {
        int proceso;
        const char *log;
        const char *aviso;
    } casos[] = {
        {91, "ActualizarTarjeta.log", "Actualización del Número de Tarjeta"},
        {224, "ActualizarGafete.log", "Actualización del Número de Gafete"},
        {225, "ActualizarTarjetaB2.log", "sincronización de los valores de las tarjetas"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        WizSistNumeroTarjeta w(c.proceso, contexto);
        w.show();
        EXPECT_EQ(paginaWizard(w), QStringLiteral("Ejecucion"));
        // The wizard has no parameters page to return to, so Back must be disabled and Apply
        // visible from the start.
        EXPECT_FALSE(w.anterior()->isEnabled());
        EXPECT_TRUE(w.ejecutar()->isVisible());
        EXPECT_TRUE(w.advertencia()->text().contains(QString::fromUtf8(c.aviso)));
        testing::capturaSiSePide(&w, QStringLiteral("wiz_numero_tarjeta_%1").arg(c.proceso));
        // The list of opened files grows over the whole test, so it is emptied for each case; the
        // check below then sees that run's log alone.
        abiertos.clear();
        EXPECT_EQ(aplica(w), ProcessStatus::epsOK);
        const QString log = carpeta.filePath(QStringLiteral("datos/") + QLatin1String(c.log));
        // Looks just for the company code in the log, since the rest of its text is not fixed
        // here. An absent log reads as empty and fails this check.
        EXPECT_TRUE(wstLee(log).contains("DEMO"));
        EXPECT_EQ(abiertos, QStringList{QFileInfo(log).absoluteFilePath()});
    }
}

} // namespace cardo
