#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/campo_master.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/base_reportes.h"
#include "reportes/widgets/forma_ir_preliminar.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/listados.h"
#include "reportes/widgets/preview.h"
#include "reportes/widgets/reportes.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "test_support/texto_pdf.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/tab_form.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QWindow>

namespace cardo {

namespace {

struct ReporteDemo
{
    int codigo = 0;
    int tipo = 0;
    int entidad = 0;
    QString nombre;
    QString filtro;
};

// What a run showed: the text of the PDF of its preview (empty without one) and its message boxes.
struct Corrida
{
    QString texto;
    std::vector<ShownDialog> cajas;
};

} // namespace

// The demo company's reports as its administrator runs them from the report explorer, against
// the stand-in server, with the session's active values (employee, period) set.
class ShellReportesDemoTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The session's today is the server's, around which the demo company has its payrolls.
        preparaEnElDiaDelServidor();
        entraEmpresaDemo();
        ASSERT_NE(shell, nullptr);
        shell->abreFormaConsulta(53);
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        ASSERT_NE(tab, nullptr);
        explorador = qobject_cast<Reportes *>(tab->forma());
        ASSERT_NE(explorador, nullptr);
    }

    void TearDown() override
    {
        explorador = nullptr;
        ShellServidorTest::TearDown();
    }

    std::vector<ReporteDemo> reportes()
    {
        std::vector<ReporteDemo> lista;
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT RE_CODIGO, RE_TIPO, RE_ENTIDAD, RE_NOMBRE, RE_FILTRO FROM "
                                           "REPORTE ORDER BY RE_CODIGO"));
        while (q.next()) {
            lista.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                             q.value(3).toString(), q.value(4).toString().trimmed()});
        }
        return lista;
    }

    QString apellido(int empleado)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT CB_APE_PAT FROM COLABORA WHERE CB_CODIGO = ?"),
                         {empleado})
            .toString()
            .trimmed();
    }

    // Opens the report from the explorer to be printed, presses "Preliminar" in its editor and
    // prints the preview to a PDF file.
    Corrida previewAPdf(int codigo)
    {
        explorador->pestanias()->setCurrentIndex(Reportes::tabReportes);
        ClientDataSet &catalogo = dm->reportes().cdsReportes();
        EXPECT_TRUE(catalogo.locate(QStringLiteral("RE_CODIGO"), codigo)) << codigo;
        const int fila = catalogo.recNo() - 1;
        explorador->grid()->setCurrentIndex(explorador->grid()->model()->index(fila, 0));
        const QString pdf = salidas.filePath(QStringLiteral("reporte_%1.pdf").arg(codigo));
        Corrida corrida;
        bool visto = false;
        ModalScript editores;
        editores.answer([&](QDialog &d) {
            auto *editor = qobject_cast<BaseReportes *>(&d);
            EXPECT_NE(editor, nullptr) << d.objectName().toStdString();
            if (editor != nullptr) {
                visto = true;
                delete previewAbierto();
                editor->preliminarBtn()->click();
                if (previewAbierto() != nullptr) {
                    testing::capturaSiSePide(previewAbierto(), QStringLiteral("reporte_demo_%1").arg(codigo));
                    EXPECT_TRUE(imprimePreviewAPdf(pdf)) << codigo;
                    corrida.texto = testing::textoDePdf(pdf);
                }
            }
            d.close();
        });
        {
            DialogScript cajas;
            cajas.answer({mrOk, mrOk, mrOk});
            explorador->doPrint();
            corrida.cajas = cajas.shown();
        }
        EXPECT_TRUE(visto) << codigo;
        return corrida;
    }

    // Opens the quick print from the explorer, its port written to a file, and prints it: through
    // its preview where it has one (no follow-on reports), whose first form's text it keeps.
    Corrida rapidaAPuerto(int codigo, QString &preliminar)
    {
        explorador->pestanias()->setCurrentIndex(Reportes::tabReportes);
        ClientDataSet &catalogo = dm->reportes().cdsReportes();
        EXPECT_TRUE(catalogo.locate(QStringLiteral("RE_CODIGO"), codigo)) << codigo;
        explorador->grid()->setCurrentIndex(explorador->grid()->model()->index(catalogo.recNo() - 1, 0));
        QString puerto =
            sqlScalar(demo(), QStringLiteral("SELECT RE_REPORTE FROM REPORTE WHERE RE_CODIGO = ?"), {codigo})
                .toString()
                .trimmed();
        if (puerto.isEmpty() || puerto.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0) {
            puerto = QStringLiteral("LPT1");
        }
        const QString archivo = salidas.filePath(QStringLiteral("puerto_%1.txt").arg(codigo));
        QFile::remove(archivo);
        clientRegistry()->setPuertoImpresion(puerto, archivo);
        Corrida corrida;
        bool visto = false;
        ModalScript editores;
        editores.answer([&](QDialog &d) {
            auto *editor = qobject_cast<BaseReportes *>(&d);
            EXPECT_NE(editor, nullptr) << d.objectName().toStdString();
            if (editor != nullptr) {
                visto = true;
                if (editor->preliminarBtn()->isEnabled()) {
                    editores.answer([&](QDialog &p) {
                        auto *forma = qobject_cast<FormaIRPreliminar *>(&p);
                        EXPECT_NE(forma, nullptr) << p.objectName().toStdString();
                        if (forma != nullptr) {
                            testing::capturaSiSePide(forma, QStringLiteral("reporte_demo_%1").arg(codigo));
                            preliminar = forma->memo()->toPlainText();
                        }
                        p.done(mrOk);
                    });
                    editor->preliminarBtn()->click();
                } else {
                    editor->imprimirBtn()->click();
                }
            }
            d.close();
        });
        {
            DialogScript cajas;
            cajas.answer({mrOk, mrOk, mrOk});
            explorador->doPrint();
            corrida.cajas = cajas.shown();
        }
        EXPECT_TRUE(visto) << codigo;
        QFile salida(archivo);
        if (salida.open(QIODevice::ReadOnly)) {
            corrida.texto = QString::fromLatin1(salida.readAll());
        }
        return corrida;
    }

    Reportes *explorador = nullptr;
    testing::TempDir salidas;
};

// "Constancia de empleo" filters on the active employee: it prints the employee of the window's
// bar, and none of the others, whichever that is.
TEST_F(ShellReportesDemoTest, aReportFilteredByTheActiveEmployeePrintsThatEmployeeOnly)
{
    DmCliente &cliente = dm->cliente();
    const int primero = cliente.empleado();
    ASSERT_GT(primero, 0);
    ASSERT_TRUE(cliente.getEmpleadoSiguiente() || cliente.getEmpleadoAnterior());
    const int segundo = cliente.empleado();
    ASSERT_NE(primero, segundo);
    ASSERT_NE(apellido(primero), apellido(segundo));
    for (const int activo : {segundo, primero}) {
        ASSERT_TRUE(cliente.setEmpleadoNumero(activo));
        const QString otro = apellido(activo == primero ? segundo : primero);
        const Corrida corrida = previewAPdf(1);
        EXPECT_TRUE(corrida.cajas.empty()) << corrida.cajas.front().mensaje.toStdString();
        const QString &texto = corrida.texto;
        EXPECT_TRUE(texto.contains(apellido(activo))) << activo << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(otro)) << activo << "\n" << texto.toStdString();
    }
}

// The printer chosen in a listing's editor is the one its print dialog opens on, printed at once
// or from its preview, even when the user's last print went to a PDF file; the editor's default
// entry leaves the dialog on that last choice.
TEST_F(ShellReportesDemoTest, theListingsPrintDialogOpensOnThePrinterChosenInItsEditor)
{
    instalaFuenteImpresoras([] { return QStringList{QStringLiteral("Laser"), QStringLiteral("Matriz")}; });
    QStringList dialogos;
    setDialogoImpresionEnImpresoraPrueba([&dialogos](QPrinter &, const QString &impresora) {
        dialogos << impresora;
        return false;
    });
    setPideRangoPaginas([](int &, int &, int &) { return true; });
    const auto restaura = qScopeGuard([] {
        instalaFuenteImpresoras({});
        setDialogoImpresionEnImpresoraPrueba({});
        setPideRangoPaginas({});
    });
    ASSERT_NE(clientRegistry(), nullptr);
    clientRegistry()->setImpresoraSalida(QString::fromLatin1(kImpresoraPdf));
    const int listado =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(RE_CODIGO) FROM REPORTE WHERE RE_TIPO = ?"),
                  {int(TipoReporte::trListado)})
            .toInt();
    ASSERT_GT(listado, 0);
    explorador->pestanias()->setCurrentIndex(Reportes::tabReportes);
    ClientDataSet &catalogo = dm->reportes().cdsReportes();
    ASSERT_TRUE(catalogo.locate(QStringLiteral("RE_CODIGO"), listado));
    explorador->grid()->setCurrentIndex(explorador->grid()->model()->index(catalogo.recNo() - 1, 0));
    QStringList lista;
    ModalScript editores;
    editores.answer([&](QDialog &d) {
        auto *editor = qobject_cast<Listados *>(&d);
        EXPECT_NE(editor, nullptr) << d.objectName().toStdString();
        if (editor != nullptr) {
            for (int i = 0; i < editor->impresora()->count(); ++i) {
                lista << editor->impresora()->itemText(i);
            }
            editor->formato()->setCurrentIndex(int(TipoFormato::tfImpresora));
            editor->impresora()->setCurrentIndex(editor->impresora()->findText(QStringLiteral("Matriz")));
            editor->imprimirBtn()->click();
            delete previewAbierto();
            editor->preliminarBtn()->click();
            if (previewAbierto() != nullptr) {
                previewAbierto()->imprime();
                delete previewAbierto();
            }
            editor->impresora()->setCurrentIndex(0);
            editor->imprimirBtn()->click();
        }
        d.close();
    });
    DialogScript cajas;
    cajas.answer({mrOk, mrOk, mrOk});
    explorador->doPrint();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("IMPRESORA DEFAULT:(Laser)"), QStringLiteral("Laser"),
                                  QStringLiteral("Matriz")}));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("Matriz"), QStringLiteral("Matriz"),
                                     QString::fromLatin1(kImpresoraPdf)}))
        << cajas.shown().size();
}

// A listing's preview, the first and every later one, belongs to the modal editor that opened it,
// so the window manager keeps it above the editor.
TEST_F(ShellReportesDemoTest, everyPreviewOfAListingBelongsToItsModalEditor)
{
    explorador->pestanias()->setCurrentIndex(Reportes::tabReportes);
    ClientDataSet &catalogo = dm->reportes().cdsReportes();
    ASSERT_TRUE(catalogo.locate(QStringLiteral("RE_CODIGO"), 5));
    explorador->grid()->setCurrentIndex(explorador->grid()->model()->index(catalogo.recNo() - 1, 0));
    std::vector<std::pair<QWidget *, QWindow *>> duenos;
    QWidget *editorVisto = nullptr; // compared only: the editor is gone once the run ends
    QWindow *ventanaEditor = nullptr;
    ModalScript editores;
    editores.answer([&](QDialog &d) {
        // As the program shows it: modal (the script shows it without its own event loop).
        d.hide();
        d.setWindowModality(Qt::ApplicationModal);
        d.show();
        editorVisto = &d;
        ventanaEditor = d.windowHandle();
        auto *editor = qobject_cast<BaseReportes *>(&d);
        ASSERT_NE(editor, nullptr);
        for (int vez = 0; vez < 2; ++vez) {
            delete previewAbierto();
            editor->preliminarBtn()->click();
            QPointer<Preview> preview = previewAbierto();
            ASSERT_NE(preview, nullptr) << vez;
            duenos.emplace_back(preview->parentWidget(), preview->windowHandle()
                                                             ? preview->windowHandle()->transientParent()
                                                             : nullptr);
            delete preview;
        }
        d.close();
    });
    DialogScript cajas;
    cajas.answer({mrOk, mrOk});
    explorador->doPrint();
    ASSERT_NE(editorVisto, nullptr);
    ASSERT_EQ(duenos.size(), 2u);
    for (const auto &[padre, ventana] : duenos) {
        EXPECT_EQ(padre, editorVisto);
        EXPECT_EQ(ventana, ventanaEditor);
    }
    EXPECT_TRUE(cajas.shown().empty());
}

// Every report of the demo company runs from the explorer to its preview, and the preview to a
// PDF whose text holds a row of its data: an employee of the company or an account of a journal.
// The sweep on each back end: the stand-in server over SQLite files or over PostgreSQL.
class ShellReportesDemoBackendTest : public ShellReportesDemoTest,
                                     public ::testing::WithParamInterface<AppserverBackend>
{
protected:
    AppserverBackend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, ShellReportesDemoBackendTest, appserverBackends(), appserverBackendName);

TEST_P(ShellReportesDemoBackendTest, everyDemoReportRunsToThePreviewAndToAPdfWithARowOfData)
{
    // An employee of the active payroll is the active one.
    const DatosPeriodo periodo = dm->cliente().getDatosPeriodoActivo();
    const int empleado =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MIN(CB_CODIGO) FROM NOMINA WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                 "AND PE_NUMERO = ?"),
                  {periodo.year, periodo.tipo, periodo.numero})
            .toInt();
    ASSERT_GT(empleado, 0);
    ASSERT_TRUE(dm->cliente().setEmpleadoNumero(empleado));
    const std::vector<ReporteDemo> lista = reportes();
    ASSERT_FALSE(lista.empty());
    // A row of an employee: the employee's surname, or a line that starts with the employee's
    // number and goes on with other values.
    QStringList apellidos;
    QSet<QString> numeros;
    QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_APE_PAT, CB_CODIGO FROM COLABORA"));
    while (q.next()) {
        apellidos << q.value(0).toString().trimmed();
        numeros.insert(q.value(1).toString());
    }
    const auto renglonDeEmpleado = [&numeros](const QString &texto) {
        static const QRegularExpression renglon(QStringLiteral("^\\s*(\\d+)\\s+\\S"),
                                                QRegularExpression::MultilineOption);
        for (auto it = renglon.globalMatch(texto); it.hasNext();) {
            if (numeros.contains(it.next().captured(1))) {
                return true;
            }
        }
        return false;
    };
    for (const ReporteDemo &r : lista) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(r.codigo).arg(r.nombre).toStdString());
        // Each filter that can take an active value takes the session's ("Activo").
        sqlExec(demo(),
                QStringLiteral("UPDATE CAMPOREP SET CR_ANCHO = ? WHERE RE_CODIGO = ? AND CR_TIPO = ? AND "
                               "TRIM(COALESCE(CR_DESCRIP, '')) NOT IN ('', '0')"),
                {int(TipoRangoActivo::raActivo), r.codigo, int(TipoCampoReporte::crFiltro)});
        if (r.tipo == int(TipoReporte::trImpresionRapida)) {
            // A quick print: its preview's text where it has one, and the text its port received,
            // each with a row of its data; the closing notice of its follow-on reports aside.
            QString preliminar;
            const Corrida corrida = rapidaAPuerto(r.codigo, preliminar);
            for (const ShownDialog &caja : corrida.cajas) {
                if (caja.mensaje != QString::fromUtf8("Impresión Terminada")) {
                    ADD_FAILURE() << caja.titulo.toStdString() << ": " << caja.mensaje.toStdString();
                }
            }
            const auto conDatos = [&](const QString &texto) {
                return renglonDeEmpleado(texto) ||
                       std::any_of(apellidos.cbegin(), apellidos.cend(),
                                   [&texto](const QString &a) { return !a.isEmpty() && texto.contains(a); });
            };
            EXPECT_TRUE(conDatos(corrida.texto)) << r.codigo << " port:\n" << corrida.texto.toStdString();
            const bool conPreliminar =
                sqlScalar(demo(), QStringLiteral("SELECT RE_FONTNAM FROM REPORTE WHERE RE_CODIGO = ?"),
                          {r.codigo})
                    .toString()
                    .trimmed()
                    .isEmpty();
            if (conPreliminar) {
                EXPECT_TRUE(conDatos(preliminar)) << r.codigo << " preview:\n" << preliminar.toStdString();
            }
            continue;
        }
        const Corrida corrida = previewAPdf(r.codigo);
        const QString &texto = corrida.texto;
        // A report whose own fixed filter chooses no row of its table says so, and nothing else.
        if (!r.filtro.isEmpty() && corrida.cajas.size() == 1 &&
            corrida.cajas[0].mensaje ==
                QStringLiteral("No Hay Registros que Cumplan con los Filtros Especificados")) {
            const QString tabla =
                sqlScalar(demo(), QStringLiteral("SELECT EN_TABLA FROM R_ENTIDAD WHERE EN_CODIGO = ?"),
                          {r.entidad})
                    .toString();
            EXPECT_EQ(
                sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, r.filtro))
                    .toInt(),
                0);
            continue;
        }
        for (const ShownDialog &caja : corrida.cajas) {
            ADD_FAILURE() << caja.titulo.toStdString() << ": " << caja.mensaje.toStdString();
        }
        QStringList datos = apellidos;
        const bool poliza =
            r.tipo == int(TipoReporte::trPoliza) || r.tipo == int(TipoReporte::trPolizaConcepto);
        if (poliza) {
            // An account: its number, or the text its formula puts in it.
            QSqlQuery c =
                sqlExec(demo(),
                        QStringLiteral(
                            "SELECT CR_TITULO, CR_FORMULA FROM CAMPOREP WHERE RE_CODIGO = ? AND CR_TIPO = 0"),
                        {r.codigo});
            datos.clear();
            static const QRegularExpression literal(QStringLiteral("'([^']+)'"));
            while (c.next()) {
                datos << c.value(0).toString().trimmed();
                for (auto it = literal.globalMatch(c.value(1).toString()); it.hasNext();) {
                    datos << it.next().captured(1);
                }
            }
        }
        EXPECT_TRUE((!poliza && renglonDeEmpleado(texto)) ||
                    std::any_of(datos.cbegin(), datos.cend(),
                                [&texto](const QString &d) { return !d.isEmpty() && texto.contains(d); }))
            << r.codigo << " " << r.nombre.toStdString() << "\n"
            << texto.toStdString();
    }
}

} // namespace cardo
