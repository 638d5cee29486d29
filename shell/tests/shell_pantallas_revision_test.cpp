#include "asistencia/dm_asistencia.h"
#include "imss/dm_imss.h"
#include "nomina/dm_nomina.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "appserver/core/sql_exec.h"
#include "process/widgets/cx_base_wizard.h"
#include "recursos/widgets/emp_alta.h"
#include "recursos/widgets/emp_alta_otros.h"
#include "shell/acciones_shell.h"
#include "shell/acciones_shell_tabla.h"
#include "shell/cardo_shell.h"
#include "shell/comandos_shell.h"
#include "session/dm_cliente.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "timbrado/widgets/wizard_timbrado.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/preview.h"
#include "test_support/temp_dir.h"
#include "sistema/dm_sistema.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/skin.h"
#include "foundation/client_data_set.h"
#include "ui/data/data_source.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/tab_form.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/tests/revision_pantalla.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <QAction>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>

namespace cardo {

namespace {

// The screens and actions that the demo company's data cannot open yet, with what they say.
const struct
{
    const char *clase;
    const char *mensaje;
} kRehusanConElDemo[] = {
    {"CosteoTransferencias", "El Nivel de Organigrama para Costeo no ha sido definido."},
    // The demo company keeps no report of the payroll's kinds (receipts, journals, listings...).
    {"", "No hay Reportes disponibles"},
    {"_Emp_Aplicar_Eventos", "No Hay Eventos Activos en el Catálogo de Eventos"},
    {"_Per_TransferenciasCosteo", "El Nivel de Organigrama para Costeo no ha sido definido."},
    {"_Per_Cancelacion_Transferencias", "El Nivel de Organigrama para Costeo no ha sido definido."},
    {"_Emp_Supervisor_Importar_Super", "No se tiene configurados correctamente los parámetros en Globales"},
    {"_Emp_Supervisor_Cambio_Super", "No se tiene configurados correctamente los parámetros en Globales"},
};

bool rehusaConElDemo(const QString &clase, const QString &mensaje)
{
    return std::any_of(std::begin(kRehusanConElDemo), std::end(kRehusanConElDemo), [&](const auto &r) {
        return (*r.clase == 0 || clase == QLatin1String(r.clase)) &&
               mensaje.contains(QString::fromUtf8(r.mensaje));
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
        cierraSinCambios(d);
    }

    // An edit dialog's row left as it was (no question about its changes), and the dialog closed.
    static void cierraSinCambios(QDialog &d)
    {
        if (auto *edicion = qobject_cast<BaseEdicion *>(&d)) {
            ClientDataSet *ds = edicion->dataSource() != nullptr ? edicion->dataSource()->dataSet() : nullptr;
            if (ds != nullptr && ds->isEditing()) {
                ds->cancel();
            }
        }
        d.reject();
    }

    // Runs the step with the message boxes and data set questions answered (OK, then No, unless
    // told otherwise); a box it did not expect is a problem named with the step. The boxes shown are
    // returned.
    std::vector<ShownDialog> conCajas(const QString &paso, const std::function<void()> &accion,
                                      std::initializer_list<ModalResult> respuestas = {mrOk, mrNo, mrNo})
    {
        DialogScript cajas;
        cajas.answer(respuestas);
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

namespace {

// Whether the action of the ribbon opens windows of its own: a process wizard, or a command whose
// row of the command table opens a dialog (the hire launcher, the kardex movements) or a module's
// capture grid.
bool abreVentanasPropias(const AccionShellInfo &info)
{
    if (info.destino == DestinoAccion::Proceso) {
        return true;
    }
    if (info.destino != DestinoAccion::Comando) {
        return false;
    }
    for (const ComandoShell &c : comandosShellTabla()) {
        if (std::strcmp(c.accion, info.nombre) == 0) {
            return (c.origen == ComandoShell::Origen::Tabla && std::strlen(c.abre) > 0) ||
                   c.origen == ComandoShell::Origen::Modulo;
        }
    }
    return false;
}

} // namespace

// Every wizard and dialog that the ribbon's built actions open on the demo company's active values
// (the process wizards, page by page up to their summary; the hire launcher and the hire form, tab by
// tab; the kardex movements; the capture grids of the modules), closed unchanged: the same review.
// A box that a wizard's "Siguiente" shows asks for a parameter the review leaves empty: the walk
// through that wizard ends there.
TEST_F(ShellPantallasRevisionTest, everyWizardAndDialogOfTheRibbonShowLabelsCodesAndWholeWidgets)
{
    dm->cliente().setHoy([hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
    ASSERT_NO_FATAL_FAILURE(entraYMuestra());
    const QString puesto = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                     QStringLiteral("SELECT MIN(PU_CODIGO) FROM PUESTO"))
                               .toString();
    int revisadas = 0;
    std::set<QString> clases;
    for (const AccionShellInfo &info : accionesShellTabla()) {
        const QString nombre = QString::fromLatin1(info.nombre);
        if (!abreVentanasPropias(info) || !shell->acciones().disponible(nombre)) {
            continue;
        }
        SCOPED_TRACE(info.nombre);
        shell->acciones().actualiza();
        QAction *accion = shell->acciones().accion(nombre);
        if (accion == nullptr || !accion->isEnabled()) {
            continue;
        }
        const QString prefijo = nombre + u' ';
        DialogScript cajas;
        // The purges of dismissed employees and of payrolls ask Yes or No on their way: the review
        // says No, which ends its walk there.
        if (nombre == QLatin1String("_Sist_BorrarBajas") || nombre == QLatin1String("_Sist_BorrarNominas")) {
            cajas.answer({mrNo, mrOk, mrOk, mrOk});
        } else if (nombre == QLatin1String("_Per_Validar_Timbrado")) {
            // The stamping validation's Cancel asks before the wizard goes: Yes.
            cajas.answer({mrYes, mrOk, mrOk, mrOk});
        } else {
            cajas.answer({mrOk, mrOk, mrOk, mrOk});
        }
        VcdsTestDialogs dialogos;
        std::size_t validaciones = 0;
        const auto revisaPaginas = [&](QDialog &d, const QString &clase, int pagina) {
            QCoreApplication::processEvents();
            for (const QString &p : revisaPantalla(d)) {
                problemas << prefijo + clase + QStringLiteral(" página %1: ").arg(pagina) + p;
            }
            testing::capturaSiSePide(&d, QStringLiteral("revision_%1_%2").arg(clase).arg(pagina));
        };
        const ModalScript::Action revisa = [&](QDialog &d) {
            const QString clase =
                QString::fromLatin1(d.metaObject()->className()).remove(QStringLiteral("cardo::"));
            clases.insert(clase);
            ++revisadas;
            if (auto *wizard = qobject_cast<CxBaseWizard *>(&d)) {
                for (int pagina = 0; pagina < 10; ++pagina) {
                    revisaPaginas(d, clase, pagina);
                    if (wizard->wizardControl()->currentWidget() == wizard->paginaEjecucion() ||
                        !wizard->siguiente()->isEnabled()) {
                        break;
                    }
                    const std::size_t antes = cajas.shown().size();
                    wizard->siguiente()->click();
                    if (cajas.shown().size() > antes) {
                        validaciones += cajas.shown().size() - antes;
                        break;
                    }
                }
                d.reject();
            } else if (auto *validacion = qobject_cast<WizardTimbradoThreadForm *>(&d)) {
                // Its later pages ask the stamping service; its Cancel asks before it goes.
                revisaPaginas(d, clase, 0);
                const std::size_t antes = cajas.shown().size();
                validacion->cancelar()->click();
                validaciones += cajas.shown().size() - antes;
            } else if (auto *alta = qobject_cast<EmpAlta *>(&d)) {
                for (int pagina = 0; pagina < alta->paginas()->count(); ++pagina) {
                    alta->irAPagina(pagina);
                    revisaPaginas(d, clase, pagina);
                }
                cierraSinCambios(d);
            } else if (auto *lanzador = qobject_cast<EmpAltaOtros *>(&d)) {
                revisaDialogo(d, prefijo, clase);
                // On to the hire form, for the next employee number in the first position.
                lanzador->show();
                if (lanzador->numero()->value() == 0) {
                    lanzador->numero()->setValue(
                        sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                  QStringLiteral("SELECT MAX(CB_CODIGO) + 1 FROM EMPLEADO"))
                            .toInt());
                    lanzador->salidaNumero();
                }
                lanzador->puesto()->setLlave(puesto);
                lanzador->ok()->click();
                lanzador->cancelar()->click();
            } else {
                revisaDialogo(d, prefijo, clase);
            }
        };
        ModalScript forms;
        for (int i = 0; i < 4; ++i) {
            forms.answer(revisa);
        }
        try {
            accion->trigger();
        } catch (const std::exception &e) {
            problemas << prefijo + QString::fromUtf8(e.what());
        }
        for (std::size_t i = 0; i + validaciones < cajas.shown().size(); ++i) {
            const ShownDialog &caja = cajas.shown().at(i);
            if (!rehusaConElDemo(nombre, caja.mensaje)) {
                problemas << prefijo + QStringLiteral("dice: ") + caja.mensaje;
            }
        }
        shell->cierraTodas();
    }
    for (const char *clase : {"EmpAltaOtros", "EmpAlta", "KardexCambio", "KardexPuesto", "WizNomCalcular",
                              "WizImssExportarSua", "GridNomMontos", "GridDiasHoras"}) {
        EXPECT_EQ(clases.count(QString::fromLatin1(clase)), 1U) << clase;
    }
    EXPECT_GT(revisadas, 40);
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

namespace cardo {

// The dialogs that the employee records, payroll and IMSS modules open by name (the kardex and
// history dialogs, the capture and settlement dialogs, the IMSS totals), on the demo company's
// active employee and period: the same review.
TEST_F(ShellPantallasRevisionTest, theDialogsOfTheOtherModulesOpenedByNameShowWholeWidgets)
{
    dm->cliente().setHoy([hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
    ASSERT_NO_FATAL_FAILURE(entraYMuestra());
    std::vector<std::pair<QString, std::function<bool(const QString &)>>> dialogos;
    for (const char *nombre : FormaRecursos::kTodas) {
        // The hire's duplicate candidates show only the rows its search found; the Infonavit grid of
        // many employees is not built yet (its ribbon command waits for it).
        if (std::strcmp(nombre, FormaRecursos::kCandidatosGridShow) != 0 &&
            std::strcmp(nombre, FormaRecursos::kGridInfonavit) != 0) {
            dialogos.emplace_back(QString::fromLatin1(nombre), dm->recursos().contexto().abreForma);
        }
    }
    for (const char *nombre :
         {"EditDiasHoras", "EditMontos", "GridMontos", "GridPrenomina", "EditPrenomina", "EditLiquidacion",
          "EditSimulaLiquidacion", "EditMontosSimulacion", "EditClasifi", "GridDiasHoras", "GridExcepMontos",
          "GridPagoRecibos", "EditExcepDiasHoras", "EditExcepMontos", "EditExcepGlobales"}) {
        dialogos.emplace_back(QString::fromLatin1(nombre), dm->nomina().contexto().abreForma);
    }
    for (const char *nombre : {"EditIMSSDatosTot", "IMSSPagoNuevo"}) {
        dialogos.emplace_back(QString::fromLatin1(nombre), dm->imss().contexto().abreForma);
    }
    // The dictionary's field dialog opens by modifying the dictionary's current field.
    dialogos.emplace_back(QStringLiteral("EditDiccion"), [this](const QString &) {
        dm->diccionario().conectaDiccion();
        dm->diccionario().cdsDiccion().modificar();
        return true;
    });
    int revisados = 0;
    QStringList abiertos;
    for (const auto &[nombre, abre] : dialogos) {
        SCOPED_TRACE(nombre.toStdString());
        ModalScript forms;
        forms.answer([&, &nombre = nombre](QDialog &d) {
            ++revisados;
            abiertos << nombre;
            revisaDialogo(d, nombre + u' ', nombre);
        });
        // Leaving the vacation settlement unsaved asks first, as it should.
        const bool pregunta = nombre == QLatin1String(FormaRecursos::kSaldaVacaciones);
        const auto abreEste = [&abre = abre, &nombre = nombre] { abre(nombre); };
        const QString paso = nombre + QStringLiteral(" al abrir");
        const std::vector<ShownDialog> cajas =
            pregunta ? conCajas(paso, abreEste, {mrYes}) : conCajas(paso, abreEste);
        for (std::size_t i = pregunta ? 1 : 0; i < cajas.size(); ++i) {
            problemas << nombre + QStringLiteral(" dice: ") + cajas.at(i).mensaje;
        }
    }
    EXPECT_EQ(revisados, int(dialogos.size())) << abiertos.join(u' ').toStdString();
    EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

} // namespace cardo

namespace cardo {

// The groups' dialog, opened by the groups data set's modify as the groups screen opens it, and the
// rights editor that its " Cambiar &Accesos" opens on the demo company: the same review, and the
// editor shows the group's trees.
TEST_F(ShellPantallasRevisionTest, theGroupsDialogAndTheRightsEditorItOpensShowWholeWidgets)
{
    ASSERT_NO_FATAL_FAILURE(entraYMuestra());
    DmSistema &sistema = dm->dmSistema();
    sistema.cdsGrupos().conectar();
    ASSERT_TRUE(sistema.cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 2));
    QStringList abiertos;
    ModalScript forms;
    forms.answer([&](QDialog &grupos) {
        abiertos << grupos.objectName();
        forms.answer([&](QDialog &editor) {
            abiertos << editor.objectName();
            auto *arbol = editor.findChild<QTreeWidget *>(QStringLiteral("ArbolBase"));
            EXPECT_TRUE(arbol != nullptr && arbol->topLevelItemCount() > 10);
            // The printout's preview, and its export to a name without extension in the PDF filter.
            editor.findChild<QPushButton *>(QStringLiteral("Imprimir"))->click();
            Preview *preview = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *p = qobject_cast<Preview *>(w); p != nullptr && p->isVisible()) {
                    preview = p;
                }
            }
            ASSERT_NE(preview, nullptr);
            EXPECT_GT(preview->reporte().cuantasPaginas(), 5) << "every element of the catalogue";
            testing::capturaSiSePide(preview, QStringLiteral("revision_RepDerechos"));
            preview->close();
            testing::TempDir carpeta;
            setDialogoArchivoPrueba([&carpeta](const PedidoArchivo &pedido) {
                EXPECT_EQ(pedido.nombre, QStringLiteral("Derechos"));
                return RespuestaArchivo{.aceptado = true,
                                        .nombre = carpeta.filePath(QStringLiteral("Derechos")),
                                        .indiceFiltro = 4};
            });
            editor.findChild<QPushButton *>(QStringLiteral("Exportar"))->click();
            setDialogoArchivoPrueba({});
            EXPECT_TRUE(carpeta.readFile(QStringLiteral("Derechos.pdf")).startsWith("%PDF"));
            revisaDialogo(editor, QStringLiteral("SistEditAccesos "), QStringLiteral("SistEditAccesos"));
        });
        auto *accesos = grupos.findChild<QPushButton *>(QStringLiteral("Accesos"));
        ASSERT_NE(accesos, nullptr);
        accesos->click();
        revisaDialogo(grupos, QStringLiteral("SistEditGrupos "), QStringLiteral("SistEditGrupos"));
    });
    const std::vector<ShownDialog> cajas =
        conCajas(QStringLiteral("SistEditGrupos al abrir"), [&] { sistema.cdsGrupos().modificar(); });
    for (const ShownDialog &caja : cajas) {
        problemas << QStringLiteral("dice: ") + caja.mensaje;
    }
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("SistEditGrupos"), QStringLiteral("SistEditAccesos")}));
    EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

} // namespace cardo
