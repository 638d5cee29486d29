/*
 * Drives wizards built directly from the definition of a process number, with no session and no
 * shell, and compares what they send, refuse and show. The first two tests walk tables of cases
 * and build a fresh wizard for each row, so no value carries over from one row to the next. The
 * third sets control values and follows them into the parameter list and the summary page. Where
 * the page's checks would get in the way, the test clears the before-move hook first and then lets
 * the kit walk to the summary.
 */
#include "foundation/widgets/dialog_script.h"
#include "recursos/widgets/tests/wizards_recursos_kit.h"
#include "recursos/widgets/wizard_recursos.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>

#include <functional>

#include <gtest/gtest.h>

namespace cardo {

// The training wizards' own parameters, names and kinds in the order the server reads them, and
// their captions and warnings.
TEST(WizardsCapacitacion, cadaWizardMandaSusParametrosEnOrden)
{
    using K = WizardsRecursosKit;
    // A signature is the own parameters as "name kind" joined by bars. For 159 it reads
    // "CodigoCurso str|dFecha date", so a swapped pair or a changed kind fails as surely as a
    // missing name.
    const struct
    {
        int proceso;
        const char *firma;
    } casos[] = {
        {9,
         "Curso str|Revision str|Maestro str|Inicio date|Final date|Evaluacion float|Horas float|HoraInicio "
         "str|HoraFin str|Cupo int|Costo1 float|Costo2 float|Costo3 float|Establec str|Lugar str|Comentarios "
         "str"},
        {84, "Curso str|Maestro str|Inicio date|Final date"},
        {158, "CodigoCurso str|dFecha date|chbOpcional str"},
        {159, "CodigoCurso str|dFecha date"},
        {162, "FechaInicio date|FechaFin date|FolioInicial int|Fecha date|ReinicioFolio bool"},
        {179, "FechaInicio date|FechaFin date|FolioInicial int|Fecha date|ReinicioFolio bool"},
        {178, "Year int|Establecimiento bool|Archivo str"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        const DefinicionWizardRecursos *d = definicionWizardRecursos(c.proceso);
        // The definition is dereferenced on the next line, so a number without one has to stop the
        // test here.
        ASSERT_NE(d, nullptr);
        WizardRecursos w(*d, {});
        w.show();
        // The page's checks are not what this test is about.
        w.wizard().setBeforeMove({});
        testing::capturaSiSePide(&w, QStringLiteral("wizard_capacitacion_%1").arg(c.proceso));
        K::alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        const VelaParams &p = w.parameterList();
        QStringList firma;
        // The first three entries are skipped because the signatures cover what follows them. For
        // 159 the list must therefore hold five entries, and those at 3 and 4 are compared.
        for (int i = 3; i < p.count(); ++i) {
            firma << p.at(i).name + u' ' + QLatin1String(K::tipo(p.at(i).fieldType));
        }
        // The whole joined string is compared, so an extra parameter at the end fails too.
        EXPECT_EQ(firma.join(u'|'), QString::fromUtf8(c.firma));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(d->caption));
        EXPECT_EQ(w.advertencia()->text(), QString::fromUtf8(d->advertencia));
    }
}

// Each check refuses the move with its message under the wizard's caption and the focus on its
// control; the first failure stops the others.
TEST(WizardsCapacitacion, chequeosConSuMensajeYFoco)
{
    using K = WizardsRecursosKit;
    // Gives the wizard a course with key and description, which gets a row past the first check of
    // processes 9, 84 and 159.
    const auto curso = [](WizardRecursos &w) {
        w.control<VelaKeyLookup>("CU_CODIGO")
            ->setLlaveDescripcion(QStringLiteral("SEG01"), QStringLiteral("Seguridad"));
    };
    // Rows for one process follow the order of its checks: each later row fills what the earlier
    // ones lacked, so the next check is the one that speaks. For 9 that is course, dates,
    // duration, evaluation, and then a row that passes.
    const struct
    {
        int proceso;
        std::function<void(WizardRecursos &)> prepara;
        const char *mensaje; // nullptr: the move is accepted
        const char *foco;
    } casos[] = {
        {9, [](WizardRecursos &) {}, "¡ No se ha especificado un curso !", "CU_CODIGO"},
        // A last day before the first and no duration: only the date's message.
        {9,
         [&](WizardRecursos &w) {
             curso(w);
             K::fecha(w, "SE_FEC_INI", 2027, 3, 2);
             K::fecha(w, "SE_FEC_FIN", 2027, 3, 1);
         },
         "¡ Fecha final del curso NO puede ser menor que la inicial !", "SE_FEC_FIN"},
        {9, [&](WizardRecursos &w) { curso(w); }, "¡ Duración del curso debe ser mayor a cero !", "SE_HORAS"},
        {9,
         [&](WizardRecursos &w) {
             curso(w);
             // Eight hours satisfy the duration check, which would otherwise answer before the
             // evaluation of -1 is looked at.
             w.control<VelaNumero>("SE_HORAS")->setValue(8);
             w.control<VelaNumero>("KC_EVALUA")->setValue(-1);
         },
         "¡ Evaluación debe ser mayor o igual a cero !", "KC_EVALUA"},
        {9,
         [&](WizardRecursos &w) {
             curso(w);
             w.control<VelaNumero>("SE_HORAS")->setValue(8);
         },
         nullptr, nullptr},
        {84, [](WizardRecursos &) {}, "¡ No se ha especificado un curso !", "CU_CODIGO"},
        {84,
         [&](WizardRecursos &w) {
             curso(w);
             K::fecha(w, "Inicio", 2027, 3, 2);
             K::fecha(w, "Final", 2027, 3, 1);
         },
         "¡ La Fecha final del curso no puede ser menor que la inicial !", "Final"},
        {158, [](WizardRecursos &) {}, "¡ No se ha Especificado Curso !", "CU_CODIGO"},
        {159, [](WizardRecursos &) {}, "¡ No se ha Especificado Curso !", "CU_CODIGO"},
        {159, [&](WizardRecursos &w) { curso(w); }, nullptr, nullptr},
        {162, [](WizardRecursos &w) { w.control<QSpinBox>("FolioInicial")->setValue(0); },
         "El folio inicial debe de tener un valor igual o mayor a 1", "FolioInicial"},
        {162, [](WizardRecursos &) {}, nullptr, nullptr},
        {178, [](WizardRecursos &w) { w.control<QSpinBox>("Year")->setValue(1900); },
         "¡ El año no es válido !", "Year"},
        {178, [](WizardRecursos &w) { w.control<QSpinBox>("Year")->setValue(1901); }, nullptr, nullptr},
        {178,
         [](WizardRecursos &w) {
             // A valid year is set first so that the file name is what fails. The path itself is
             // not empty, but the name after the last slash is two blanks, which must count as no
             // name.
             w.control<QSpinBox>("Year")->setValue(2026);
             w.control<QLineEdit>("Archivo")->setText(QDir::tempPath() + QStringLiteral("/  "));
         },
         "¡ Nombre de Archivo no puede quedar vacío !", "Archivo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.proceso) + " " + (c.mensaje ? c.mensaje : "acepta"));
        // The definition is dereferenced without a check, so a row may name only a process that
        // has one.
        WizardRecursos w(*definicionWizardRecursos(c.proceso), {});
        w.show();
        c.prepara(w);
        DialogScript cajas;
        // Two answers are queued where one box is expected, so a second message would show up in
        // the count below.
        cajas.answer({mrOk, mrOk});
        w.siguiente()->click();
        if (c.mensaje == nullptr) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front().mensaje.toStdString();
            EXPECT_NE(w.wizardControl()->currentWidget(), w.paginaParametros());
            continue;
        }
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, w.windowTitle());
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        // A lookup is a composite control, so the focus is expected on its key edit and not on the
        // lookup itself.
        QWidget *foco = w.control(QString::fromLatin1(c.foco));
        if (auto *lookup = qobject_cast<VelaKeyLookup *>(foco)) {
            foco = lookup->editLlave();
        }
        // The wizard's own focus widget is asked for, which does not depend on the window being
        // the active one on the desktop.
        EXPECT_EQ(w.focusWidget(), foco);
    }
}

// The values of the controls in the parameters and the summary: the costs of wizard 9, the
// restart's fixed folio and answer, the period coupling of the numbering.
TEST(WizardsCapacitacion, valoresParametrosYResumen)
{
    using K = WizardsRecursosKit;
    {
        WizardRecursos w(*definicionWizardRecursos(9), {});
        w.show();
        // No course is chosen in this block, so the page's checks would refuse the move to the
        // summary.
        w.wizard().setBeforeMove({});
        // Costs of zero are left out of the summary and the others are joined by a comma: 100, 0
        // and 25.5 give "100,25.5". With three zeros the caption stands with nothing after it.
        const struct
        {
            double costos[3];
            const char *texto;
        } costos[] = {{{100, 0, 25.5}, "Costos: 100,25.5"}, {{0, 0, 0}, "Costos: "}};
        for (const auto &c : costos) {
            for (int i = 0; i < 3; ++i) {
                // The temporary name lives until the end of the full statement, so the pointer
                // from constData() is valid during the call.
                w.control<VelaNumero>(QByteArray("SE_COSTO" + QByteArray::number(i + 1)).constData())
                    ->setValue(c.costos[i]);
            }
            // The hours are set as four digits without a colon, and the summary must show them as
            // 08:00 and 14:30.
            w.control<QLineEdit>("SE_HOR_INI")->setText(QStringLiteral("0800"));
            w.control<QLineEdit>("SE_HOR_FIN")->setText(QStringLiteral("1430"));
            // The second round starts on the summary page where the first one ended, so the wizard
            // is put back on the parameters before walking again.
            w.wizardControl()->setCurrentWidget(w.paginaParametros());
            K::alResumen(w);
            const QStringList resumen = K::resumen(w);
            EXPECT_TRUE(resumen.contains(QString::fromUtf8(c.texto))) << resumen.join(u'|').toStdString();
            EXPECT_TRUE(resumen.contains(QStringLiteral("Horario: 08:00 a 14:30")))
                << resumen.join(u'|').toStdString();
        }
    }
    {
        WizardRecursos w(*definicionWizardRecursos(179), {});
        w.show();
        // The folio is hidden from the user and is still sent, with the value 1, as the next
        // checks show. The same answer appears as "S" in the parameters and as "Sí" in the
        // summary.
        EXPECT_FALSE(w.control("FolioInicial")->isVisibleTo(&w));
        K::alResumen(w);
        EXPECT_TRUE(K::propios(w.parameterList()).contains(QStringLiteral("FolioInicial int=1")));
        EXPECT_TRUE(K::propios(w.parameterList()).contains(QStringLiteral("ReinicioFolio bool=S")));
        EXPECT_TRUE(K::resumen(w).contains(QString::fromUtf8("Reinicio de Folio: Sí")));
    }
    {
        WizardRecursos w(*definicionWizardRecursos(162), {});
        w.show();
        auto *inicio = w.control<VelaFecha>("FechaInicio");
        auto *fin = w.control<VelaFecha>("FechaFin");
        // The period is proposed from the first day of a year to a day in December.
        EXPECT_EQ(inicio->value().toQDate().dayOfYear(), 1);
        EXPECT_EQ(fin->value().toQDate().month(), 12);
        // The end may not fall before the start. Moving the start to 15 July passes the end of 30
        // June and drags it to 15 July, and setting the end to 1 July is then undone to 15 July.
        K::fecha(w, "FechaFin", 2026, 6, 30);
        K::fecha(w, "FechaInicio", 2026, 7, 15);
        EXPECT_EQ(fin->value(), DateTime::encodeDate(2026, 7, 15));
        K::fecha(w, "FechaFin", 2026, 7, 1);
        EXPECT_EQ(fin->value(), DateTime::encodeDate(2026, 7, 15));
    }
    {
        // The review proposes its result file among the user's documents, not beside the program.
        WizardRecursos w(*definicionWizardRecursos(178), {});
        w.show();
        const QFileInfo archivo(w.texto("Archivo"));
        EXPECT_TRUE(archivo.fileName().startsWith(QStringLiteral("RES-")));
        EXPECT_TRUE(archivo.fileName().endsWith(QStringLiteral(".CSV")));
        // Qt returns an empty string when it can't determine the location, and the home folder is
        // then the one expected.
        QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documentos.isEmpty()) {
            documentos = QDir::homePath();
        }
        // Comparing QDir objects instead of strings keeps differences in how the path is written
        // from failing the test.
        EXPECT_EQ(QDir(archivo.absolutePath()), QDir(documentos));
    }
}

} // namespace cardo
