#include "asistencia/dm_asistencia.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/skin.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/tab_form.h"
#include "ui/forms/tests/revision_pantalla.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace cardo {

namespace {

// The screens that the demo company's data cannot connect yet, with what they say.
const struct
{
    const char *clase;
    const char *mensaje;
} kRehusanConElDemo[] = {
    {"CosteoTransferencias", "El Nivel de Organigrama para Costeo no ha sido definido."},
};

bool rehusaConElDemo(const QString &clase, const QString &mensaje)
{
    return std::any_of(std::begin(kRehusanConElDemo), std::end(kRehusanConElDemo), [&](const auto &r) {
        return clase == QLatin1String(r.clase) && mensaje.contains(QString::fromUtf8(r.mensaje));
    });
}

} // namespace

// Every screen of the form registry, opened from its navigation number on the demo company as the
// user opens it, and the edit dialog of its current row: what the user would find wrong on them
// (raw field names as column titles, "???" for a code, widgets cut by their parents).
class ShellPantallasRevisionTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        // As the program shows them: under its skin.
        applySkin(*qApp);
        preparaCliente(false);
        creaShell();
    }

    void TearDown() override
    {
        m_vigia.stop();
        ShellServidorTest::TearDown();
        qApp->setStyleSheet(QString());
    }

    // A dialog opened without the modal seam would block the test: it is recorded and closed.
    void vigilaModales()
    {
        m_vigia.setInterval(0);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal != nullptr && !ModalScript::active()) {
                problemas << QStringLiteral("%1: ventana modal fuera del guion de pruebas")
                                 .arg(modal->objectName());
                if (auto *d = qobject_cast<QDialog *>(modal)) {
                    d->reject();
                } else {
                    modal->close();
                }
            }
        });
        m_vigia.start();
    }

    // Logged in on the demo company, the window shown, modal windows watched.
    void entraYMuestra()
    {
        ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
        shell->beforeRun();
        shell->show();
        vigilaModales();
    }

    // The dialog that the modal seam shows, reviewed, pictured on request and closed unchanged.
    void revisaDialogo(QDialog &d, const QString &prefijo, const QString &captura)
    {
        QCoreApplication::processEvents();
        for (const QString &p : revisaPantalla(d)) {
            problemas << prefijo + p;
        }
        testing::capturaSiSePide(&d, QStringLiteral("revision_") + captura);
        d.reject();
    }

    // Runs the step with the message boxes and data set questions answered (OK, then No); a box
    // it did not expect is a problem named with the step. The boxes shown are returned.
    std::vector<ShownDialog> conCajas(const QString &paso, const std::function<void()> &accion)
    {
        DialogScript cajas;
        cajas.answer({mrOk, mrNo, mrNo});
        VcdsTestDialogs dialogos;
        try {
            accion();
        } catch (const std::exception &e) {
            problemas << paso + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        return cajas.shown();
    }

    QStringList problemas;

private:
    QTimer m_vigia;
};

TEST_F(ShellPantallasRevisionTest, everyRegisteredScreenAndItsEditDialogShowLabelsCodesAndWholeWidgets)
{
    ASSERT_NO_FATAL_FAILURE(entraYMuestra());
    int abiertas = 0;
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        const FormaConsultaInfo info = getFormaConsultaInfo(numero);
        if (info.clase.isEmpty() || !CardoShell::formaRegistrada(info.clase)) {
            continue;
        }
        SCOPED_TRACE(info.clase.toStdString());
        const QString prefijo = QStringLiteral("%1 (%2) ").arg(info.clase).arg(numero);
        bool rehusada = false;
        for (const ShownDialog &caja :
             conCajas(prefijo + QStringLiteral("al abrir"), [&] { shell->abreFormaConsulta(numero); })) {
            if (rehusaConElDemo(info.clase, caja.mensaje)) {
                rehusada = true;
            } else {
                problemas << prefijo + QStringLiteral("al abrir dice: ") + caja.mensaje;
            }
        }
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        BaseConsulta *forma = tab != nullptr ? tab->forma() : nullptr;
        if (forma == nullptr || FormManager::claseDe(forma) != info.clase) {
            if (!rehusada) {
                problemas << prefijo + QStringLiteral("no abrió");
            }
            continue;
        }
        ++abiertas;
        QCoreApplication::processEvents();
        for (const QString &p : revisaPantalla(*forma)) {
            problemas << prefijo + p;
        }
        // Data read again keeps what the screen shows of it.
        conCajas(prefijo + QStringLiteral("al refrescar"), [forma] { forma->doRefresh(); });
        QCoreApplication::processEvents();
        for (const QString &p : revisaPantalla(*forma)) {
            problemas << prefijo + QStringLiteral("refrescada: ") + p;
        }
        testing::capturaSiSePide(shell.get(), QStringLiteral("revision_") + info.clase);
        // The edit dialog of the current row, closed unchanged.
        {
            ModalScript forms;
            forms.answer([&](QDialog &d) {
                revisaDialogo(d, prefijo + QStringLiteral("edición: "),
                              info.clase + QStringLiteral("_edicion"));
            });
            conCajas(prefijo + QStringLiteral("al editar"), [forma] { forma->doEdit(); });
        }
        shell->cierraFormaActiva();
    }
    EXPECT_GT(abiertas, 50);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

// The attendance module's dialogs that its screens and data sets open by name, on the demo
// company's active employee and date: the same review.
TEST_F(ShellPantallasRevisionTest, theAttendanceDialogsOpenedByNameShowWholeWidgets)
{
    ASSERT_NO_FATAL_FAILURE(entraYMuestra());
    int revisados = 0;
    for (const char *nombre : {"RegTarjeta", "EditClasifTemporal", "EditCalendario", "EditAutorizaciones",
                               "GridAutorizaciones", "GridAutorizacionesXAprobar", "GridHorarioTemp",
                               "GridAjusteTarjetasPeriodo", "CalendarioEmpleado", "CalendarioVacacion"}) {
        SCOPED_TRACE(nombre);
        ModalScript forms;
        forms.answer([&](QDialog &d) {
            ++revisados;
            revisaDialogo(d, QString::fromLatin1(nombre) + u' ', QString::fromLatin1(nombre));
        });
        conCajas(QString::fromLatin1(nombre) + QStringLiteral(" al abrir"),
                 [&] { dm->asistencia().contexto().abreForma(QString::fromLatin1(nombre)); });
    }
    EXPECT_EQ(revisados, 10);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

} // namespace cardo
