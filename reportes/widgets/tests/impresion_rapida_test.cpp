/*
 * Prints quick reports from the demo company's records and reads back the bytes that reached the
 * printer port. The fixture signs in through a test server, ties the report data module to that
 * session and maps LPT1 to a file in a temporary folder. A test loads a definition, alters its
 * header or drives the editor, and prints; lineasImpresas and formas then turn the file into lines
 * and into an ordered list of forms. Message boxes land in VcdsTestDialogs and plain notices in
 * avisos. Runs that are checked separately need the port's file removed between them.
 */
#include "reportes/widgets/impresion_rapida.h"

#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/forma_ir_preliminar.h"
#include "reportes/widgets/tipo_fuentes.h"
#include "session/tests/sesion_e2e_support.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace cardo {

// The demo company's quick-print pay slip (report 21, six lines per employee, its follow-on stub
// report 22 of three lines) printed through the stand-in server to a port mapped to a file.
class ImpresionRapidaTest : public SesionEndToEndTest
{
protected:
    // The session is signed in and the company chosen before the data module is built, because the
    // module's context asks the session for its company, rights, user and group. Those callbacks
    // read the session at each call, not a copy taken here.
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                    QStringLiteral("PC-RAPIDA"), false, true),
                  LogReply::lrOK);
        eligeDemo();
        ContextoReportes c;
        c.empresa = [this] { return sesion.empresa(); };
        c.tieneDerecho = [this](int indice, int bit) { return sesion.derechos().tieneDerecho(indice, bit); };
        c.usuario = [this] { return sesion.usuario(); };
        c.grupo = [this] { return sesion.getGrupoActivo(); };
        c.ahora = [] { return DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 30))); };
        dm = std::make_unique<DmReportes>(c);
        puerto = carpeta.filePath(QStringLiteral("lpt1.prn"));
        contexto.puertos.destino = [this](const QString &p) {
            return p == QLatin1String("LPT1") ? puerto : QString();
        };
        contexto.impresoras = [] { return QStringList{QStringLiteral("EPSON"), QStringLiteral("OKI")}; };
        contexto.codigosImpresora = [](const QString &nombre) {
            CodigosImpresora codigos;
            codigos.nombre = nombre;
            codigos.reset = "\x1b@";
            codigos.ancho10 = "\x12";
            // The literal is split because a hexadecimal escape takes in every hexadecimal digit
            // after it: joined, the E would become part of the number 0x1BE. The @ of the reset
            // code is no such digit, so that one needs no split.
            codigos.negritaOn = "\x1b"
                                "E";
            codigos.negritaOff = "\x1b"
                                 "F";
            codigos.lineas6 = "\x1b"
                              "2";
            return codigos;
        };
        contexto.informa = [this](const QString &titulo, const QString &texto) {
            avisos << titulo + QLatin1Char('|') + texto;
        };
    }

    // Counts straight from the server's database, so the expected number of forms does not depend
    // on the reports being tested and follows the demo data if it changes.
    int empleados()
    {
        return sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                         QStringLiteral("SELECT COUNT(*) FROM COLABORA"))
            .toInt();
    }

    // Changes one column of the loaded header and posts it, opening an edit only when none is in
    // progress. The definition has to be loaded first.
    void ponEncabezado(const char *campo, const OleVariant &valor)
    {
        VelaClientDataSet &h = dm->cdsEditReporte();
        if (!h.isEditing()) {
            h.edit();
        }
        h.field(QString::fromLatin1(campo)).setValue(valor);
        h.post();
    }

    // The lines of the port's file, without control codes.
    QStringList lineasImpresas()
    {
        // A missing file gives an empty list, the same as an empty one. Tests that care about the
        // difference ask QFile::exists.
        QFile f(puerto);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        QByteArray bytes = f.readAll();
        // These are the codes SetUp gives the printer. One added there has to be added here too,
        // or it could stay at the start of a line and hide a slip's title from formas.
        for (const char *codigo : {"\x1b@", "\x12",
                                   "\x1b"
                                   "E",
                                   "\x1b"
                                   "F",
                                   "\x1b"
                                   "2"}) {
            bytes.replace(codigo, "");
        }
        // Each line ends in CR LF, so the split leaves an empty piece after the last: two printed
        // lines give three pieces, and the third is dropped. Blank lines inside a form stay,
        // because formas finds the numbers by position.
        QStringList lineas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        if (!lineas.isEmpty() && lineas.back().isEmpty()) {
            lineas.removeLast();
        }
        return lineas;
    }

    // Which report each printed form is: "R" a pay slip's first line, "T" a stub's, with the
    // employee's number on the next line or the same line.
    QStringList formas()
    {
        QStringList orden;
        const QStringList lineas = lineasImpresas();
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            // A slip's number is in the first six characters of the line two below its title; a
            // stub's is the line above its signature. Employee 7 gives R7 and T7. A title with
            // fewer than two lines after it is not counted, so a cut form shows up as a missing
            // entry.
            if (lineas[i].startsWith(QLatin1String("RECIBO DE NOMINA")) && i + 2 < lineas.size()) {
                orden << QStringLiteral("R") + lineas[i + 2].left(6).trimmed();
            } else if (lineas[i].contains(QLatin1String("Firma:")) && i > 0) {
                orden << QStringLiteral("T") + lineas[i - 1].trimmed();
            }
        }
        return orden;
    }

    // Loads the report before building the editor, which works on the data module's current
    // definition. The caller owns the editor, and it has to go before the fixture's data module
    // does.
    std::unique_ptr<ImpresionRapida> editor(int reporte)
    {
        dm->setReporteActivo(reporte);
        dm->leeDefinicion(reporte);
        ServiciosImpresionRapida s;
        s.corrida = contexto;
        auto e = std::make_unique<ImpresionRapida>(*dm, ServiciosEditorReportes{}, s);
        e->show();
        return e;
    }

    testing::TempDir carpeta;
    std::unique_ptr<DmReportes> dm;
    ContextoCorridaIRapida contexto;
    QString puerto;
    QStringList avisos;
};

TEST_F(ImpresionRapidaTest, followOnReportsPrintEveryRecordOnceInBothOrganisations)
{
    const int n = empleados();
    // With a single employee both organisations would give one slip and one stub in the same
    // order, and the order checks below could not tell them apart.
    ASSERT_GT(n, 1);
    const struct
    {
        const char *nombre;
        int organizacion;
        int encabezado;
        int detalle;
    } casos[] = {
        {"by sheet", 0, 6, 0},
        // With header lines other than the form's and no detail the last slip still prints.
        {"by sheet, any geometry", 0, 5, 0},
        {"by report", 1, 6, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(puerto);
        avisos.clear();
        dm->setReporteActivo(21);
        dm->leeDefinicion(21);
        // Quick printing keeps its own settings in general columns of the header: RE_FONTSIZ holds
        // the organisation, 0 by sheet and 1 by report, RE_RENESPA the header lines and RE_COLESPA
        // the detail lines.
        ponEncabezado("RE_FONTSIZ", OleVariant(c.organizacion));
        ponEncabezado("RE_RENESPA", OleVariant(c.encabezado));
        ponEncabezado("RE_COLESPA", OleVariant(c.detalle));
        VcdsTestDialogs dialogos;
        imprimeSubsecuentesActivo(*dm, contexto);
        EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join('\n').toStdString();
        const QStringList orden = formas();
        ASSERT_EQ(orden.size(), 2 * n) << lineasImpresas().join('\n').toStdString();
        QStringList recibos;
        QStringList talones;
        // Parts the forms by kind, keeps their order and drops the letter. With employees 1 and 2,
        // R1 T1 R2 T2 by sheet and R1 R2 T1 T2 by report both give the lists 1, 2 and 1, 2.
        for (qsizetype i = 0; i < orden.size(); ++i) {
            (orden[i].startsWith(QLatin1Char('R')) ? recibos : talones) << orden[i].mid(1);
        }
        EXPECT_EQ(recibos, talones) << "each employee's slip and stub";
        EXPECT_EQ(QSet<QString>(recibos.begin(), recibos.end()).size(), n) << "every employee once";
        if (c.organizacion == 0) {
            for (qsizetype i = 0; i + 1 < orden.size(); i += 2) {
                EXPECT_EQ(orden[i].mid(1), orden[i + 1].mid(1)) << "interleaved at " << i;
            }
        } else {
            EXPECT_TRUE(orden.front().startsWith(QLatin1Char('R')) &&
                        orden.back().startsWith(QLatin1Char('T')));
            // The two lists are equal and hold 2n forms between them, so there are n slips. No
            // stub among the first n entries means that they all come before the first stub.
            EXPECT_EQ(orden.mid(0, n).join(QString()).count(QLatin1Char('T')), 0) << "every slip first";
        }
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Impresión|Impresión Terminada")});
        EXPECT_EQ(dm->reporteActivo(), 21) << "the leader is the active report again";
    }
}

TEST_F(ImpresionRapidaTest, anUnknownReportOrABadListStopsTheRunWithItsMessage)
{
    // The last value is how many reports get printed whole. By sheet the bad entry gives 0 even
    // though 22 before it is good. By report, 999 stops the run after the leader, giving 1, and
    // 22,x after the leader and the stub, giving 2.
    const struct
    {
        const char *nombre;
        const char *lista;
        int organizacion;
        const char *mensaje;
        int formas;
    } casos[] = {
        {"unknown report by sheet", "22,999", 0, "El reporte #999 no existe", 0},
        {"bad list by sheet", "22,x", 0, "La lista de reportes subsecuentes es inválida", 0},
        {"unknown report by report", "999", 1, "El reporte #999 no existe", 1},
        {"bad list by report", "22,x", 1, "La lista de reportes subsecuentes es inválida", 2},
    };
    const int n = empleados();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(puerto);
        avisos.clear();
        dm->setReporteActivo(21);
        dm->leeDefinicion(21);
        ponEncabezado("RE_FONTNAM", OleVariant(QString::fromLatin1(c.lista)));
        ponEncabezado("RE_FONTSIZ", OleVariant(c.organizacion));
        VcdsTestDialogs dialogos;
        imprimeSubsecuentesActivo(*dm, contexto);
        EXPECT_EQ(dialogos.shown,
                  QStringList{QString::fromUtf8("error|Impresión|") + QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Impresión|Impresión Terminada")});
        // By sheet nothing is printed; by report, the reports before the bad entry.
        EXPECT_EQ(formas().size(), c.formas * n);
    }

    // A leader without records prints nothing, and says the run is over.
    QFile::remove(puerto);
    avisos.clear();
    dm->leeDefinicion(21);
    // RE_FILTRO leaves the leader without employees. The check below asks that the port's file is
    // not even created, which an empty list of lines would not prove.
    ponEncabezado("RE_FILTRO", OleVariant(QStringLiteral("COLABORA.CB_CODIGO < 0")));
    VcdsTestDialogs dialogos;
    imprimeSubsecuentesActivo(*dm, contexto);
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(puerto));
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Impresión|Impresión Terminada")});
}

TEST_F(ImpresionRapidaTest, geometryCodesAndCycleChecksOfTheEditor)
{
    auto e = editor(21);
    VcdsTestDialogs dialogos;
    // setValue does not emit editingFinished, which a QSpinBox sends when the user leaves it or
    // presses Enter. It is emitted by hand so that the editor's checks run.
    const auto deja = [](QSpinBox *s, int valor) {
        s->setValue(valor);
        emit s->editingFinished();
    };
    deja(e->lineasForma(), 66);
    deja(e->lineasEncabezado(), 10);
    deja(e->lineasDetalle(), 40);
    // The foot is what remains: 66 - 10 - 40 = 16. A detail of 70 is over the 66 - 10 = 56 lines
    // left below the header, so it is refused and 40 returns.
    EXPECT_EQ(e->lineasPie()->text(), QStringLiteral("16"));
    deja(e->lineasDetalle(), 70);
    EXPECT_EQ(e->lineasDetalle()->value(), 40) << "the detail goes back";
    EXPECT_EQ(dialogos.shown.value(0),
              QString::fromUtf8("error|") + e->windowTitle() +
                  QString::fromUtf8("|Líneas de Detalle Debe Ser Menor o Igual a: 56 Líneas"));
    // A shorter form cuts the detail to fit, 30 - 10 = 20, and leaves no foot. The header of 31 is
    // then over the form's 30 and goes back to 10. Its message stands at position 1, right after
    // the detail's, which shows that the cut itself was silent.
    deja(e->lineasForma(), 30);
    EXPECT_EQ(e->lineasDetalle()->value(), 20);
    EXPECT_EQ(e->lineasPie()->text(), QStringLiteral("0"));
    deja(e->lineasEncabezado(), 31);
    EXPECT_EQ(e->lineasEncabezado()->value(), 10);
    EXPECT_EQ(dialogos.shown.value(1),
              QString::fromUtf8("error|") + e->windowTitle() +
                  QString::fromUtf8("|Líneas de Encabezado Debe Ser Menor o Igual a: 30 Líneas"));

    {
        // The answer is queued before editaCodigos, which opens a modal dialog and returns only
        // once that is closed.
        ModalScript script;
        script.answer([](QDialog &d) {
            d.findChild<QCheckBox *>(QStringLiteral("cbNegrita"))->setChecked(true);
            d.findChild<QRadioButton *>(QStringLiteral("rbAncho17"))->setChecked(true);
            testing::capturaSiSePide(&d, QStringLiteral("tipo_fuentes"));
            static_cast<VelaDlgModal &>(d).ok()->click();
        });
        e->editaCodigos();
    }
    EXPECT_EQ(e->codigosTexto()->text(), QString::fromUtf8("Negrita | 6 Líneas | 17 Caracteres"));
    e->inicial()->setText(QStringLiteral("27,,64"));
    e->final()->setText(QStringLiteral("12"));
    ASSERT_TRUE(e->grabar()) << dialogos.shown.join('\n').toStdString();
    // Read from the server's database and not from the editor, so the checks see what was really
    // saved.
    const QSqlDatabase base = server->storage().empresa(QStringLiteral("DEMO"));
    EXPECT_EQ(sqlScalar(base, QStringLiteral("SELECT RE_COLNUM FROM REPORTE WHERE RE_CODIGO = 21")).toInt(),
              65);
    EXPECT_EQ(sqlScalar(base, QStringLiteral("SELECT RE_MAR_SUP FROM REPORTE WHERE RE_CODIGO = 21")).toInt(),
              2);
    const QString general =
        sqlScalar(base, QStringLiteral("SELECT RE_GENERAL FROM REPORTE WHERE RE_CODIGO = 21")).toString();
    // RE_GENERAL has fixed places: 20 for the initial codes and 10 for the final ones, with
    // character 255 in the unused places. 27,,64 loses its empty item and fills 2 places, leaving
    // 18; 12 fills 1, leaving 9.
    EXPECT_EQ(general,
              QString(QChar(27)) + QChar(64) + QString(18, QChar(255)) + QChar(12) + QString(9, QChar(255)));
    EXPECT_EQ(
        sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM CAMPOREP WHERE RE_CODIGO = 21 AND CR_TIPO = 0"))
            .toInt(),
        5)
        << "the fields are saved with the report";
    e->hide();

    // Reopened, the codes read back; a new report then starts with empty codes.
    auto otra = editor(21);
    EXPECT_EQ(otra->inicial()->text(), QStringLiteral("27,64"));
    EXPECT_EQ(otra->final()->text(), QStringLiteral("12"));
    EXPECT_EQ(otra->lineasDetalle()->value(), 20);
    otra->hide();
    dm->nuevaDefinicion();
    ServiciosImpresionRapida s;
    s.corrida = contexto;
    ImpresionRapida nuevo(*dm, ServiciosEditorReportes{}, s);
    nuevo.show();
    EXPECT_EQ(nuevo.inicial()->text(), QString());
    EXPECT_EQ(nuevo.final()->text(), QString());
    EXPECT_EQ(nuevo.codigosTexto()->text(), QString::fromUtf8(" | 6 Líneas | 10 Caracteres"));
    EXPECT_EQ(nuevo.lineasForma()->value(), 66);
    EXPECT_EQ(nuevo.lineasEncabezado()->value(), 66);
    nuevo.hide();
}

TEST_F(ImpresionRapidaTest, aBadCodeOrCycleFormulaIsRefusedClearly)
{
    auto e = editor(22);
    VcdsTestDialogs dialogos;
    e->inicial()->setText(QStringLiteral("27,x"));
    e->accept();
    EXPECT_EQ(dialogos.shown, QStringList{QString::fromUtf8("error|") + e->windowTitle() +
                                          QString::fromUtf8("|'x' no es un código de impresión válido")});
    EXPECT_EQ(sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                        QStringLiteral("SELECT RE_GENERAL FROM REPORTE WHERE RE_CODIGO = 22"))
                  .toString(),
              QString())
        << "nothing is saved";
    // The bad code is taken out so that it is not what stops the runs below.
    e->inicial()->clear();
    dialogos.shown.clear();
    const struct
    {
        const char *formula;
        const char *mensaje;
    } casos[] = {
        {"CICLO(5)", "No se Especificaron los Parámetros Correctos para la Función CICLO(Concepto,Monto)"},
        {"ciclo(0,1000)", "Los Parámetros de la Función CICLO(Concepto,Monto), NO son Válidos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        // The formula goes straight into the editor's first header field, so report 22 must have
        // one. CICLO(5) has one argument of the two needed; ciclo(0,1000) has both, but its
        // concept is 0, and it shows that lower case is recognised. Either is refused before the
        // port's file is created.
        e->campos().encabezado.front().formula = QString::fromLatin1(c.formula);
        dialogos.shown.clear();
        e->ejecutaReporte(0);
        EXPECT_EQ(dialogos.shown, QStringList{QString::fromUtf8("error|") + e->windowTitle() +
                                              QLatin1Char('|') + QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(QFile::exists(puerto));
    }
    e->hide();
}

TEST_F(ImpresionRapidaTest, thePreviewShowsThePrintedLinesAndFollowOnsCannotBePreviewed)
{
    auto e = editor(22);
    QStringList vistas;
    {
        ModalScript script;
        // Runs while ejecutaReporte(1) holds the preview open. The first page is read before the
        // step and the second after it, and bImprimir then prints, so the texts and the lines
        // compared come from one run.
        script.answer([&vistas](QDialog &d) {
            auto &p = static_cast<FormaIRPreliminar &>(d);
            vistas << p.memo()->toPlainText();
            p.siguienteBtn()->click();
            vistas << p.memo()->toPlainText();
            EXPECT_EQ(p.pagina()->text(), QString::fromUtf8("Página: 2"));
            testing::capturaSiSePide(&d, QStringLiteral("preliminar_irapida"));
            p.findChild<QPushButton *>(QStringLiteral("bImprimir"))->click();
        });
        e->ejecutaReporte(1);
    }
    const QStringList impresas = lineasImpresas();
    ASSERT_GE(impresas.size(), 6);
    EXPECT_EQ(vistas.value(0), impresas.mid(0, 3).join(QLatin1Char('\n')));
    EXPECT_EQ(vistas.value(1), impresas.mid(3, 3).join(QLatin1Char('\n')));
    EXPECT_TRUE(vistas.value(0).contains(QStringLiteral("Firma: ____________")))
        << vistas.value(0).toStdString();
    EXPECT_EQ(impresas.size(), 3 * dm->cdsResultados().recordCount())
        << "the range 1 to 9999 prints every form";

    // A range of its own prints only its forms.
    QFile::remove(puerto);
    // Forms 2 and 3 are the 6 lines after the first 3 of the full print. The file was removed
    // first so that it holds this run alone.
    e->findChild<QLineEdit *>(QStringLiteral("ePaginaInicial"))->setText(QStringLiteral("2"));
    e->findChild<QLineEdit *>(QStringLiteral("ePaginaFinal"))->setText(QStringLiteral("3"));
    e->ejecutaReporte(0);
    EXPECT_EQ(lineasImpresas(), impresas.mid(3, 6));
    for (int i = 0; i < e->paginas()->count(); ++i) {
        e->paginas()->setCurrentIndex(i);
        testing::capturaSiSePide(e.get(), QStringLiteral("impresion_rapida_%1").arg(i));
    }
    e->hide();

    auto lider = editor(21);
    EXPECT_FALSE(lider->preliminarBtn()->isEnabled());
    VcdsTestDialogs dialogos;
    // Called directly because the button is disabled: the editor has to refuse the preview by
    // itself as well.
    lider->ejecutaReporte(1);
    EXPECT_EQ(dialogos.shown, QStringList{QString::fromUtf8("informacion|") + lider->windowTitle() +
                                          QString::fromUtf8("|El Preview no se puede mostrar cuando hay "
                                                            "reportes subsecuentes")});
    lider->ejecutaReporte(0);
    EXPECT_TRUE(lider->subsecuentesPedidos());
    EXPECT_FALSE(lider->isVisible()) << "printing closes the editor for the follow-on run";
}

} // namespace cardo
