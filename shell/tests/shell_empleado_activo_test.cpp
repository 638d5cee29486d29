/*
 * Opens the registered screens whose header carries the employee and keeps them open while the
 * active employee is changed by typing in the band, through the daily card dialog, by a search and
 * with a ribbon action. After each change the band, the status bar and the headers are compared
 * with what the client object holds, which is the reference for every check. The list of open
 * screens is built once and holds plain pointers, so those screens must stay open until the test
 * ends.
 */
#include "asistencia/widgets/reg_tarjeta.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/search/busca_empleado.h"
#include "session/dm_cliente.h"
#include "shell/banda_valores_activos.h"
#include "shell/forma_consulta.h"
#include "shell/form_manager.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "appserver/core/sql_exec.h"
#include "ui/forms/base_consulta.h"
#include "ui/search/state_combo_box.h"
#include "ui/forms/tab_form.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace cardo {

// Every screen of the form registry whose header names the active employee, all open at once in
// the main window over the demo company: whichever way the employee is made active, the header
// band, the status bar and every one of those headers name the same employee.
class ShellEmpleadoActivoTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
        // The date is worked out once, in UTC, and captured by value, so the client's today stays
        // the same even if the test clock moves later.
        dm->cliente().setHoy(
            [hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
    }

    // The open screens whose header shows the employee, each with its registry number.
    std::vector<std::pair<int, BaseConsulta *>> abrePantallasDeEmpleado()
    {
        std::vector<std::pair<int, BaseConsulta *>> abiertas;
        for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
            const FormaConsultaInfo info = getFormaConsultaInfo(numero);
            if (info.clase.isEmpty() || !CardoShell::formaRegistrada(info.clase)) {
                continue;
            }
            DialogScript cajas;
            // The script lives for one turn of the loop, so answers left unused do not pass to the
            // next screen.
            cajas.answer({mrOk, mrOk, mrOk});
            VcdsTestDialogs dialogos;
            shell->abreFormaConsulta(numero);
            auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
            BaseConsulta *forma = tab != nullptr ? tab->forma() : nullptr;
            // When the screen did not open, the current tab can be one already in the list. It is
            // therefore skipped without being closed, since closing it would leave a dangling
            // pointer in the list.
            if (forma == nullptr || FormManager::claseDe(forma) != info.clase) {
                continue;
            }
            const ServiciosForma::Encabezado e = forma->getValoresActivos();
            // A header has two value slots and the employee may be in either.
            if (e.tipo1 == TipoEstado::stEmpleado || e.tipo2 == TipoEstado::stEmpleado) {
                abiertas.emplace_back(numero, forma);
            } else {
                shell->cierraFormaActiva();
            }
        }
        return abiertas;
    }

    // What disagrees with the active employee: the band's number, the status bar, each header.
    QStringList desacuerdos(const std::vector<std::pair<int, BaseConsulta *>> &pantallas) const
    {
        QStringList problemas;
        const int activo = dm->cliente().empleado();
        const QString numero = QString::number(activo);
        if (shell->valoresActivos().empleadoNumero()->valorEntero() != activo) {
            problemas << QStringLiteral("la banda dice %1")
                             .arg(shell->valoresActivos().empleadoNumero()->valorEntero());
        }
        // The whole panel text is compared, prefix included: for employee 25 it must read
        // "Empleado: 25".
        if (shell->textoPanel(1) != QStringLiteral("Empleado: ") + numero) {
            problemas << QStringLiteral("la barra de estado dice %1").arg(shell->textoPanel(1));
        }
        const QString esperado = dm->cliente().getValorActivoStr(TipoEstado::stEmpleado);
        for (const auto &[registro, forma] : pantallas) {
            const ServiciosForma::Encabezado e = forma->getValoresActivos();
            // Falling back to the second text relies on the list holding only screens with the
            // employee in one of the two slots.
            const QString texto = e.tipo1 == TipoEstado::stEmpleado ? e.texto1 : e.texto2;
            if (texto != esperado) {
                problemas << QStringLiteral("%1 (%2) dice \"%3\"")
                                 .arg(FormManager::claseDe(forma))
                                 .arg(registro)
                                 .arg(texto);
            }
        }
        return problemas;
    }

    // The second active employee of the demo after the one given.
    int otroEmpleado(int distinto) const
    {
        // Takes the highest code among the active employees other than the one given. With 5, 8
        // and 9 active and 5 current, three calls in a row, each after changing to the last
        // result, give 9, 8 and 9.
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_ACTIVO = 'S' "
                                             "AND CB_CODIGO <> ? ORDER BY CB_CODIGO DESC"),
                              {distinto});
        // Zero means that there is no other active employee; the test stops on it.
        return q.next() ? q.value(0).toInt() : 0;
    }
};

TEST_F(ShellEmpleadoActivoTest, everyWayOfChangingTheEmployeeLeavesTheBandTheStatusBarAndEveryHeaderAgreeing)
{
    entraEmpresaDemo();
    // A fatal assertion inside a helper only leaves that helper, so the test has to ask for it
    // here.
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::pair<int, BaseConsulta *>> pantallas = abrePantallasDeEmpleado();
    // With few or no screens open the comparisons would pass having checked almost nothing.
    ASSERT_GT(pantallas.size(), 10U);
    // Everything must agree before the first change, so that a later disagreement can be put down
    // to the change.
    ASSERT_TRUE(desacuerdos(pantallas).isEmpty()) << desacuerdos(pantallas).join(u'\n').toStdString();

    const struct
    {
        const char *manera;
        std::function<void(int)> cambia;
    } maneras[] = {
        {"el número tecleado en la banda",
         [this](int numero) {
             ASSERT_TRUE(shell->valoresActivos().empleadoNumero()->asignaValorEntero(numero));
         }},
        {"el empleado tecleado en la tarjeta diaria",
         [this](int numero) {
             shell->abreFormaConsulta(CaminoOficinista::kPantallaTarjeta);
             auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
             ASSERT_NE(tab, nullptr);
             ModalScript forms;
             // The answer is queued before the insert because the modal dialog holds doInsert
             // until it closes.
             forms.answer([numero](QDialog &d) {
                 auto *dialogo = qobject_cast<RegTarjeta *>(&d);
                 ASSERT_NE(dialogo, nullptr) << d.metaObject()->className();
                 auto *empleado = dialogo->findChild<QLineEdit *>(QStringLiteral("CB_CODIGO"));
                 ASSERT_NE(empleado, nullptr);
                 empleado->setText(QString::number(numero));
                 // Setting the text from code does not emit this signal, so it is emitted by hand
                 // as if the user had left the field.
                 emit empleado->editingFinished();
                 // The card is abandoned: typing the number must be enough to change the employee.
                 d.reject();
             });
             DialogScript cajas;
             cajas.answer({mrNo, mrNo});
             tab->forma()->doInsert();
             // An answer still pending would mean that the dialog never came up and its steps
             // never ran.
             EXPECT_EQ(forms.pendingAnswers(), 0);
         }},
        {"la búsqueda de empleados",
         [this](int numero) {
             // His surname and first name as people type them: lower case, no accents, surname first.
             QSqlQuery q = sqlExec(demo(),
                                   QStringLiteral("SELECT CB_APE_PAT, CB_NOMBRES FROM EMPLEADO WHERE "
                                                  "CB_CODIGO = ?"),
                                   {numero});
             ASSERT_TRUE(q.next());
             QString pista;
             // Form D splits an accented letter into its base letter and a mark, and the marks are
             // dropped below. "Núñez" with "José Luis" becomes "nunez jose", as only the first
             // given name is taken.
             for (const QChar c : (q.value(0).toString() + u' ' + q.value(1).toString().section(u' ', 0, 0))
                                      .normalized(QString::NormalizationForm_D)) {
                 if (c.category() != QChar::Mark_NonSpacing) {
                     pista.append(c.toLower());
                 }
             }
             q.finish();
             ModalScript forms;
             forms.answer([numero, pista](QDialog &d) {
                 auto *forma = qobject_cast<BuscaEmpleado *>(&d);
                 ASSERT_NE(forma, nullptr);
                 forma->buscarEdit()->setText(pista);
                 forma->buscar();
                 ClientDataSet *encontrados = forma->grid()->dataSet();
                 ASSERT_NE(encontrados, nullptr);
                 // Several people can match the text, so the wanted one is found by code before
                 // choosing.
                 ASSERT_TRUE(encontrados->locate(QStringLiteral("CB_CODIGO"), numero)) << pista.toStdString();
                 forma->escoge();
             });
             QApplication::setActiveWindow(shell.get());
             shell->valoresActivos().empleadoNumero()->setFocus();
             QTest::keyClick(shell.get(), Qt::Key_F, Qt::ControlModifier);
             EXPECT_EQ(forms.pendingAnswers(), 0);
         }},
    };
    for (const auto &m : maneras) {
        SCOPED_TRACE(m.manera);
        // Chosen from whoever is active now, so each way has a real change to make.
        const int numero = otroEmpleado(dm->cliente().empleado());
        ASSERT_GT(numero, 0);
        m.cambia(numero);
        ASSERT_FALSE(HasFatalFailure());
        // The comparison below takes the client's employee as its reference and would also pass if
        // nothing had changed; this check rules that out.
        EXPECT_EQ(dm->cliente().empleado(), numero);
        const QStringList problemas = desacuerdos(pantallas);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
    // The employee moves of the ribbon.
    {
        SCOPED_TRACE("Siguiente");
        const int antes = dm->cliente().empleado();
        shell->acciones().accion(QStringLiteral("_Emp_Anterior"))->trigger();
        // Only that the employee moved is checked, not to whom.
        EXPECT_NE(dm->cliente().empleado(), antes);
        const QStringList problemas = desacuerdos(pantallas);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

} // namespace cardo
