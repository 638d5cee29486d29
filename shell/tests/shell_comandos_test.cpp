#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/error.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_asistentes.h"
#include "server_api/core/connection_retry.h"
#include "session/dm_cliente.h"
#include "session/widgets/ayuda_html.h"
#include "session/widgets/sesion_dialogos_comun.h"
#include "session/widgets/v_user_login.h"
#include "shell/acciones_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/arranque_programa.h"
#include "shell/calculadora.h"
#include "shell/comandos_shell.h"
#include "shell/escoge_impresora.h"
#include "reportes/widgets/impresion_reporte.h"
#include "shell/suspension_inactividad.h"
#include "session/vela_client_registry.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/lookup_search_dialog.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "shell/form_manager.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "sistema/widgets/sist_bitacoras.h"
#include "sistema/widgets/sist_monitor_envios.h"
#include "ui/core/vela_fecha.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/base_edicion.h"
#include "ui/search/busqueda.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/vela_grid.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/state_combo_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace cardo {

// The class of a form without the namespace, as the command table names it.
inline QString shellComandosClase(const QObject &objeto)
{
    return QString::fromLatin1(objeto.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// Every command action of the action table has one row of the command table, which says who runs
// it; a row that waits names what it waits for, and only the table's own rows carry a handler.
TEST(ShellComandosTabla, everyCommandActionHasOneRowThatSaysWhoRunsIt)
{
    std::set<QString> comandos;
    for (const AccionShellInfo &info : accionesShellTabla()) {
        if (info.destino == DestinoAccion::Comando) {
            comandos.insert(QString::fromLatin1(info.nombre));
        }
    }
    std::set<QString> filas;
    for (const ComandoShell &c : comandosShellTabla()) {
        const QString accion = QString::fromLatin1(c.accion);
        SCOPED_TRACE(accion.toStdString());
        EXPECT_TRUE(filas.insert(accion).second) << "twice in the table";
        EXPECT_EQ(comandos.count(accion), 1U) << "not a command action";
        EXPECT_EQ(comandoShell(accion), &c);
        EXPECT_EQ(c.ejecuta != nullptr, c.origen == ComandoShell::Origen::Tabla);
        if (c.origen == ComandoShell::Origen::Espera) {
            EXPECT_GT(std::strlen(c.abre), 10U) << "a waiting row names the screen it waits for";
        }
    }
    EXPECT_EQ(filas, comandos);
}

// A help viewer that writes down the files it is asked for.
class ShellArranqueVisor final : public VisorAyuda
{
public:
    explicit ShellArranqueVisor(QStringList &pedidos)
        : m_pedidos(pedidos)
    {}
    bool muestra(const QString &archivo, int, const QVariant &) override
    {
        m_pedidos.append(archivo);
        return true;
    }
    void cierraTodo() override {}

private:
    QStringList &m_pedidos;
};

// The services that the program installs at start are there after the wiring: the search behind
// every magnifier, the data sets' message boxes and Qt's own texts in Spanish.
TEST(ShellArranque, theWiringInstallsTheProgramsServices)
{
    instalaServiciosPrograma();
    EXPECT_NE(LookupSearchDialog::current(), nullptr);
    EXPECT_NE(DataSetDialogs::current(), nullptr);
    QDialogButtonBox botones(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
    EXPECT_EQ(botones.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Guardar"));
    instalaServiciosPrograma(); // a second call installs nothing twice
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
    // The login shows the program's version.
    {
        VUserLogin login;
        login.show();
        const QLabel *version = login.findChild<QLabel *>(QStringLiteral("lblVersionInfo"));
        ASSERT_NE(version, nullptr);
        EXPECT_FALSE(version->text().isEmpty());
        EXPECT_EQ(version->text(), versionProductoSesion());
        login.hide();
    }

    // A failed call that may be retried asks in the connection problem dialog on the main thread,
    // and passes its failure on unchanged on another thread, where no one can be asked.
    const auto falla = [] { throw Error(QStringLiteral("sin respuesta del servidor")); };
    {
        ModalScript script;
        QString clase;
        script.answer([&clase](QDialog &forma) {
            clase = shellComandosClase(forma);
            forma.reject();
        });
        EXPECT_FALSE(runWithConnectionRetry(falla, BadAddressRule::ShowFixedText));
        EXPECT_EQ(clase, QStringLiteral("ConnectionProblem"));
    }
    QString enHilo;
    std::thread hilo([&] {
        try {
            runWithConnectionRetry(falla, BadAddressRule::ShowFixedText);
        } catch (const Error &error) {
            enHilo = error.message();
        }
    });
    hilo.join();
    EXPECT_EQ(enHilo, QStringLiteral("sin respuesta del servidor"));
    setConnectionProblemHandler({});

    // The login's "Mejoras de Sistema CARDO" asks the help viewer for the file of the changes.
    QStringList pedidos;
    instalaVisorAyuda(std::make_unique<ShellArranqueVisor>(pedidos));
    muestraAyudaMejoras();
    instalaVisorAyuda(std::make_unique<VisorAyudaLocal>());
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos.front().endsWith(QStringLiteral("/Version.chm"))) << pedidos.front().toStdString();
}

// The main window started as the program starts it, logged in as the administrator on the demo
// company, with an active employee who works there.
class ShellComandosTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        arrancaEnEmpresaDemo();
        if (HasFatalFailure()) {
            return;
        }
        const int activo =
            sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_ACTIVO = 'S'"))
                .toInt();
        ASSERT_GT(activo, 0);
        ASSERT_TRUE(shell->valoresActivos().empleadoNumero()->asignaValorEntero(activo));
        ASSERT_EQ(dm->cliente().empleado(), activo);
        shell->acciones().actualiza();
    }
};

// What the table says of each command action holds in the running window: a wired one runs, a
// waiting one is disabled with the hint; and each row of the table opens the dialog or screen it
// names (the kardex changes of the ribbon each their own dialog, the hire its launcher, the
// payroll's reports the chooser).
TEST_F(ShellComandosTest, eachCommandRunsWhereItsRowSaysAndOpensItsDialog)
{
    AccionesShell &acciones = shell->acciones();
    for (const ComandoShell &c : comandosShellTabla()) {
        const QString accion = QString::fromLatin1(c.accion);
        SCOPED_TRACE(accion.toStdString());
        QAction *a = acciones.accion(accion);
        ASSERT_NE(a, nullptr);
        if (c.origen == ComandoShell::Origen::Espera) {
            EXPECT_FALSE(acciones.disponible(accion));
            EXPECT_FALSE(a->isEnabled());
            EXPECT_EQ(a->toolTip(), AccionesShell::kHintSinImplementar);
        } else {
            EXPECT_TRUE(acciones.disponible(accion)) << "no handler although its row says it has one";
            EXPECT_NE(a->toolTip(), AccionesShell::kHintSinImplementar);
        }
    }
    int abiertas = 0;
    for (const ComandoShell &c : comandosShellTabla()) {
        const QString accion = QString::fromLatin1(c.accion);
        QAction *a = acciones.accion(accion);
        if (c.origen != ComandoShell::Origen::Tabla || std::strlen(c.abre) == 0 || !a->isVisible()) {
            continue;
        }
        SCOPED_TRACE(accion.toStdString());
        acciones.actualiza();
        ASSERT_TRUE(a->isEnabled());
        QStringList formas;
        ModalScript script;
        script.answer([&formas](QDialog &forma) {
            formas.append(shellComandosClase(forma));
            if (auto *dialogo = qobject_cast<VelaDlgModal *>(&forma);
                dialogo != nullptr && dialogo->cancelar()) {
                dialogo->cancelar()->click();
            } else {
                forma.reject();
            }
        });
        DialogScript cajas;
        cajas.answer({mrOk, mrOk});
        a->trigger();
        if (accion == QLatin1String("_Per_Validar_Timbrado")) {
            // The client's year is today's, with no period of the demo's: the validation refuses it,
            // and says why.
            EXPECT_TRUE(formas.isEmpty());
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(
                cajas.shown()[0].mensaje,
                QString::fromUtf8("La nómina no puede ser validada, debe estar en estatus Calculada (Parcial "
                                  "o Total)"));
            continue;
        }
        EXPECT_EQ(formas, QStringList{QString::fromLatin1(c.abre)});
        // The report chooser over an entity without reports says so when it opens.
        for (const ShownDialog &caja : cajas.shown()) {
            EXPECT_EQ(caja.mensaje, QStringLiteral("No hay Reportes disponibles"))
                << caja.titulo.toStdString();
        }
        ++abiertas;
    }
    EXPECT_GE(abiertas, 20);
}

// Ctrl+F and the header's magnifier open the employee search; the employee chosen, found by a
// part of the name, becomes the active one and the header shows him. A cancelled search leaves
// the active employee as he was.
TEST_F(ShellComandosTest, ctrlFFindsAnEmployeeByPartOfTheNameAndMakesHimTheActiveOne)
{
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, CB_NOMBRES FROM EMPLEADO WHERE CB_ACTIVO = "
                                       "'S' ORDER BY CB_CODIGO DESC"));
    ASSERT_TRUE(q.next());
    const int buscado = q.value(0).toInt();
    const QString nombre = q.value(1).toString();
    q.finish();
    ASSERT_GE(nombre.size(), 3);
    const int antes = dm->cliente().empleado();
    ASSERT_NE(antes, buscado);

    QAction *busca = shell->acciones().accion(QStringLiteral("_E_BuscarEmpleado"));
    ASSERT_NE(busca, nullptr);
    EXPECT_EQ(busca->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    auto *lupa = shell->findChild<QToolButton *>(QStringLiteral("btnBuscarEmp_DevEx"));
    ASSERT_NE(lupa, nullptr);
    EXPECT_EQ(lupa->defaultAction(), busca);
    ASSERT_TRUE(busca->isEnabled());

    {
        ModalScript script;
        script.answer([](QDialog &forma) { forma.reject(); });
        lupa->click();
        EXPECT_EQ(script.shown().size(), 1U);
    }
    EXPECT_EQ(dm->cliente().empleado(), antes);

    ModalScript script;
    QString filas;
    script.answer([&](QDialog &dialogo) {
        auto *forma = qobject_cast<BuscaEmpleado *>(&dialogo);
        ASSERT_NE(forma, nullptr);
        testing::capturaSiSePide(forma, QStringLiteral("shell_busca_empleado"));
        forma->buscarEdit()->setText(nombre.left(nombre.size() - 1).toLower());
        forma->buscar();
        ClientDataSet *encontrados = forma->grid()->dataSet();
        ASSERT_NE(encontrados, nullptr);
        for (encontrados->first(); !encontrados->eof(); encontrados->next()) {
            filas += encontrados->field(QStringLiteral("CB_CODIGO")).asString() + u' ';
        }
        ASSERT_TRUE(encontrados->locate(QStringLiteral("CB_CODIGO"), buscado));
        forma->escoge();
    });
    QApplication::setActiveWindow(shell.get());
    shell->valoresActivos().empleadoNumero()->setFocus();
    QTest::keyClick(shell.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(script.shown().size(), 1U);
    EXPECT_TRUE(filas.contains(QString::number(buscado))) << filas.toStdString();
    EXPECT_EQ(dm->cliente().empleado(), buscado);
    EXPECT_EQ(shell->valoresActivos().empleadoNumero()->valorEntero(), buscado);
    const auto *nombreActivo = shell->findChild<QLabel *>(QStringLiteral("EmpleadoPrettyName_DevEx"));
    ASSERT_NE(nombreActivo, nullptr);
    EXPECT_TRUE(nombreActivo->text().contains(nombre)) << nombreActivo->text().toStdString();
}

// "I&mpresora..." opens on the stored default printer (a stored -1 meaning position 1) and stores
// the position chosen on OK; Cancel, or a computer without printers, stores nothing. The idle
// suspension is off while the dialog is open and on again after it.
// In the process list the refresh button answers Enter, except while the focus is in the
// navigation (the search box or a tree): leaving it makes the button the default one again.
TEST_F(ShellComandosTest, theProcessListsRefreshAnswersEnterOnlyOutsideTheNavigation)
{
    shell->show();
    QApplication::setActiveWindow(shell.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    shell->abreFormaConsulta(123);
    auto *procesos = qobject_cast<SistProcesos *>(shell->formManager().formaActiva());
    ASSERT_NE(procesos, nullptr);
    QPushButton *refrescar = procesos->refrescarProcesos();
    auto *busca = shell->findChild<QLineEdit *>(QStringLiteral("editBusca_DevEx"));
    ASSERT_NE(busca, nullptr);
    const auto cambiaFechas = [procesos] {
        procesos->fechaInicial()->setValue(
            DateTime::fromQDate(procesos->fechaInicial()->value().toQDate().addDays(-1)));
        return !procesos->cambioFechas()->isHidden();
    };
    procesos->status()->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(refrescar->isDefault());
    busca->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(refrescar->isDefault());
    ASSERT_TRUE(cambiaFechas());
    QTest::keyClick(procesos, Qt::Key_Return);
    EXPECT_FALSE(procesos->cambioFechas()->isHidden()) << "Enter meant for the navigation refreshes nothing";

    procesos->status()->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(refrescar->isDefault());
    QTest::keyClick(procesos, Qt::Key_Return);
    EXPECT_TRUE(procesos->cambioFechas()->isHidden()) << "the refresh ran";

    QTreeWidget *arbol = shell->arbolGrupo(0);
    ASSERT_NE(arbol, nullptr);
    arbol->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(refrescar->isDefault());
    procesos->status()->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(refrescar->isDefault());

    // The sendings' log answers the same; the other two monitor screens keep an ordinary button.
    const std::pair<const char *, bool> monitores[] = {{"efcSistBitacoraReportes", true},
                                                       {"efcSolicitudEnviosProgramados", false},
                                                       {"efcSistSolicitudCorreo", false}};
    for (const auto &[pantalla, responde] : monitores) {
        SCOPED_TRACE(pantalla);
        shell->abreFormaConsulta(formaConsultaPorNombre(QString::fromLatin1(pantalla)));
        auto *monitor = qobject_cast<SistMonitorEnvios *>(shell->formManager().formaActiva());
        ASSERT_NE(monitor, nullptr);
        monitor->filtro()->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(monitor->refrescar()->isDefault(), responde);
        busca->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(monitor->refrescar()->isDefault());
        monitor->filtro()->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(monitor->refrescar()->isDefault(), responde);
    }
}

TEST_F(ShellComandosTest, thePrinterDialogShowsAndStoresTheDefaultPrinter)
{
    VelaClientRegistry *registro = clientRegistry();
    ASSERT_NE(registro, nullptr);
    instalaFuenteImpresoras([] { return QStringList{"Oficina", "Nómina", "Recepción"}; });
    struct Restaura
    {
        ~Restaura() { instalaFuenteImpresoras({}); }
    } restaura;
    shell->suspension().activa(600);
    QAction *accion = shell->acciones().accion(QStringLiteral("_A_ConfigurarImpresora"));
    ASSERT_NE(accion, nullptr);
    const struct
    {
        int guardado;
        int mostrado;
        int escogido; // -1: Cancel
        int queda;
    } casos[] = {{-1, 1, 2, 2}, {2, 2, 0, 0}, {0, 0, -1, 0}, {7, 0, 1, 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.guardado);
        registro->setImpresoraDefault(caso.guardado);
        int mostrado = -2;
        bool suspendida = true;
        ModalScript script;
        script.answer([&](QDialog &forma) {
            auto &dialogo = dynamic_cast<EscogeImpresora &>(forma);
            mostrado = dialogo.lista()->currentIndex();
            suspendida = shell->suspension().encendido();
            if (caso.escogido < 0) {
                dialogo.cancelar()->click();
            } else {
                dialogo.lista()->setCurrentIndex(caso.escogido);
                dialogo.ok()->click();
            }
        });
        accion->trigger();
        EXPECT_EQ(mostrado, caso.mostrado);
        EXPECT_FALSE(suspendida);
        EXPECT_TRUE(shell->suspension().encendido());
        EXPECT_EQ(registro->impresoraDefault(), caso.queda);
    }
    instalaFuenteImpresoras([] { return QStringList(); });
    registro->setImpresoraDefault(2);
    ModalScript script;
    script.answer([](QDialog &forma) {
        auto &dialogo = dynamic_cast<EscogeImpresora &>(forma);
        EXPECT_FALSE(dialogo.lista()->isEnabled());
        EXPECT_EQ(dialogo.indice(), -1);
        dialogo.ok()->click();
    });
    accion->trigger();
    EXPECT_EQ(registro->impresoraDefault(), 2);
}

// "Calc&uladora" starts the first calculator program it finds, with no arguments; without one the
// user is told, and nothing is started.
TEST_F(ShellComandosTest, theCalculatorStartsTheInstalledProgramOrSaysThereIsNone)
{
    QStringList arrancados;
    instalaArrancaPrograma([&arrancados](const QString &programa) {
        arrancados << programa;
        return true;
    });
    struct Restaura
    {
        ~Restaura() { instalaArrancaPrograma({}); }
    } restaura;
    QTemporaryDir vacia;
    QTemporaryDir conCalculadora;
    ASSERT_TRUE(vacia.isValid() && conCalculadora.isValid());
    const QString programa = conCalculadora.filePath(QStringLiteral("galculator"));
    QFile archivo(programa);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("#!/bin/sh\n");
    archivo.close();
    archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(buscaCalculadora({vacia.path()}), QString());
    EXPECT_EQ(buscaCalculadora({vacia.path(), conCalculadora.path()}), programa);

    abreCalculadora({conCalculadora.path()});
    EXPECT_EQ(arrancados, QStringList{programa});
    DialogScript cajas;
    cajas.answer(mrOk);
    abreCalculadora({vacia.path()});
    EXPECT_EQ(arrancados.size(), 1);
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No hay una calculadora instalada en este equipo."));
    EXPECT_TRUE(shell->acciones().disponible(QStringLiteral("_V_Calculadora")));
}

// "Ver nombres originales" asks first; on Yes every catalogue node of the first group's tree shows
// its catalogue caption again, on No the tree stays as it was.
TEST_F(ShellComandosTest, theOriginalNamesComeBackToTheFirstGroupsTreeAfterTheQuestion)
{
    QTreeWidget *arbol = shell->arbolGrupo(0);
    ASSERT_NE(arbol, nullptr);
    std::vector<std::pair<QTreeWidgetItem *, QString>> nodos;
    for (QTreeWidgetItemIterator it(arbol); *it != nullptr; ++it) {
        if ((*it)->data(0, ArbolMgr::kRolNodo).toInt() > 0) {
            nodos.emplace_back(*it, (*it)->text(0));
            (*it)->setText(0, QStringLiteral("Mi nombre %1").arg(nodos.size()));
        }
    }
    ASSERT_GE(nodos.size(), 3U);
    QAction *accion = shell->acciones().accion(QStringLiteral("_V_ArbolOriginal"));
    ASSERT_NE(accion, nullptr);
    shell->acciones().actualiza();
    ASSERT_TRUE(accion->isEnabled());
    for (const ModalResult respuesta : {mrNo, mrYes}) {
        DialogScript cajas;
        cajas.answer(respuesta);
        accion->trigger();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Edición Del Arbol De Formas"));
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QStringLiteral("Este Cambio Es Sólo Temporal\r\n¿ Desea Continuar ? "));
        for (std::size_t i = 0; i < nodos.size(); ++i) {
            EXPECT_EQ(nodos[i].first->text(0),
                      respuesta == mrYes ? nodos[i].second : QStringLiteral("Mi nombre %1").arg(i + 1));
        }
    }
}

// Every screen number of the navigation opens a class that the window registers.
TEST_F(ShellComandosTest, everyScreenOfTheNavigationIsRegistered)
{
    QStringList sinRegistro;
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        const FormaConsultaInfo info = getFormaConsultaInfo(numero);
        if (!info.clase.isEmpty() && !CardoShell::formaRegistrada(info.clase)) {
            sinRegistro
                << QStringLiteral("%1 %2 %3").arg(numero).arg(nombreFormaConsulta(numero), info.clase);
        }
    }
    EXPECT_TRUE(sinRegistro.isEmpty()) << sinRegistro.join(u'\n').toStdString();
}

// Every key lookup of the screens that the window registers, opened on the demo company, searches
// its code table: its magnifier opens the search over the lookup's own rows and lists them.
TEST_F(ShellComandosTest, everyKeyLookupOfTheScreensOpensASearchListingItsRows)
{
    int buscados = 0;
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        const FormaConsultaInfo info = getFormaConsultaInfo(numero);
        if (info.clase.isEmpty() || !CardoShell::formaRegistrada(info.clase)) {
            continue;
        }
        SCOPED_TRACE(info.clase.toStdString());
        {
            DialogScript cajas;
            cajas.answer({mrOk, mrOk});
            shell->abreFormaConsulta(numero);
        }
        BaseConsulta *forma = shell->formManager().getForm(info.clase);
        if (forma == nullptr) {
            continue;
        }
        for (VelaKeyLookup *lookup : forma->findChildren<VelaKeyLookup *>()) {
            VelaLookupDataSet *tabla = lookup->lookupDataset();
            if (tabla == nullptr || lookup->isReadOnly() || !lookup->isEnabled()) {
                continue;
            }
            SCOPED_TRACE(lookup->objectName().toStdString());
            tabla->conectar();
            const int filasTabla = tabla->recordCount();
            QString clase;
            int filasVistas = -1;
            ModalScript script;
            script.answer([&](QDialog &dialogo) {
                clase = shellComandosClase(dialogo);
                if (auto *busqueda = qobject_cast<Busqueda *>(&dialogo)) {
                    filasVistas = busqueda->grid()->model()->rowCount();
                    EXPECT_EQ(busqueda->dataset(), tabla);
                }
                dialogo.reject();
            });
            QApplication::setActiveWindow(shell.get());
            lookup->botonBuscar()->click();
            EXPECT_EQ(script.shown().size(), 1U) << "the magnifier opened no search";
            if (clase == QLatin1String("Busqueda")) {
                EXPECT_GT(filasVistas, 0);
                EXPECT_LE(filasVistas, filasTabla);
            } else {
                // The employees' and periods' own searches.
                EXPECT_TRUE(clase == QLatin1String("BuscaEmpleado") || clase == QLatin1String("BuscaPeriodo"))
                    << clase.toStdString();
            }
            ++buscados;
        }
        shell->cierraTodas();
    }
    EXPECT_GT(buscados, 0);
}

namespace {

// The button of a dialog that leaves it without doing anything: Cancelar, Salir or Cerrar.
QAbstractButton *escBotonCancelar(QDialog &d)
{
    for (QAbstractButton *boton : d.findChildren<QAbstractButton *>()) {
        const QString texto = boton->text().remove(u'&').trimmed();
        if (boton->isVisibleTo(&d) && (texto == QLatin1String("Cancelar") ||
                                       texto == QLatin1String("Salir") || texto == QLatin1String("Cerrar"))) {
            return boton;
        }
    }
    for (QDialogButtonBox *caja : d.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *boton : caja->buttons()) {
            if (boton->isVisibleTo(&d) && caja->buttonRole(boton) == QDialogButtonBox::RejectRole) {
                return boton;
            }
        }
    }
    return nullptr;
}

// Closes a dialog of the sweep whatever it holds: its pending changes are dropped.
void escCierraDialogo(QDialog &d)
{
    if (auto *edicion = qobject_cast<BaseEdicion *>(&d); edicion != nullptr && edicion->dataSetEdicion()) {
        ClientDataSet *ds = edicion->dataSetEdicion();
        if (ds->isActive()) {
            if (ds->isEditing()) {
                ds->cancel();
            }
            ds->cancelUpdates();
        }
    }
    d.reject();
    if (d.isVisible()) {
        d.done(QDialog::Rejected);
    }
}

// Yes to a question, OK to a notice.
ModalResult escRespondeSi(const ShownDialog &caja)
{
    for (const MsgDlgBtn b : {MsgDlgBtn::mbYes, MsgDlgBtn::mbOK}) {
        if (std::find(caja.botones.begin(), caja.botones.end(), b) != caja.botones.end()) {
            return msgDlgBtnInfo(b).resultado;
        }
    }
    return mrCancel;
}

// The command rows that the Esc sweep leaves out, and why.
const struct
{
    const char *accion;
    const char *porque;
} kEscComandosFuera[] = {
    {"_A_SalirSistema", "it ends the program"},
    {"_V_Cerrar", "it closes screens"},
    {"_V_CerrarTodas", "it closes screens"},
    {"_V_Calculadora", "it starts another program"},
    {"_H_Contenido", "it opens the help viewer"},
    {"_H_NuevoCardo", "it opens the help viewer"},
    {"_H_Glosario", "it opens the help viewer"},
    {"_H_UsoTeclado", "it opens the help viewer"},
    {"_H_ComoUsarAyuda", "it opens the help viewer"},
    {"_E_Borrar", "it deletes after its question"},
    {"_IMSS_BorrarPago", "it deletes after its question"},
    {"_Per_BorrarNominaActiva", "it deletes after its question"},
};

} // namespace

// Every dialog with a cancel button that a command of the window's action table or a registered
// process wizard opens, through the program's wiring: Esc closes it (a question on the way is
// answered yes). An edit dialog opened to add a record is being edited from the start, and there
// its Cancelar is no Esc button: Esc leaves it open with the new record.
TEST_F(ShellComandosTest, escClosesEveryDialogOfTheCommandsAndOfTheProcessWizards)
{
    QStringList problemas;
    VcdsTestDialogs dialogos;
    dialogos.answer = true;
    int probados = 0;
    std::set<QString> vistos;
    const auto pulsaEsc = [](QDialog &d) {
        QApplication::setActiveWindow(&d);
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco != nullptr && foco->window() == &d ? foco : static_cast<QWidget *>(&d),
                        Qt::Key_Escape);
        QApplication::processEvents();
    };
    const auto revisa = [&](const QString &origen, QDialog &d) {
        const QString clase = shellComandosClase(d);
        if (escBotonCancelar(d) == nullptr || !vistos.insert(clase).second) {
            escCierraDialogo(d);
            return;
        }
        ++probados;
        DialogScript cajas;
        cajas.answerOthers(&escRespondeSi);
        pulsaEsc(d);
        if (d.isVisible()) {
            auto *edicion = qobject_cast<BaseEdicion *>(&d);
            if (edicion == nullptr || !edicion->editando()) {
                QStringList dice = std::exchange(dialogos.shown, {});
                for (const ShownDialog &c : cajas.shown()) {
                    dice << c.mensaje;
                }
                problemas << origen + QStringLiteral(": ") + clase + QStringLiteral(": Esc no lo cerró ") +
                                 dice.join(QStringLiteral(" / "));
            }
            escCierraDialogo(d);
        }
    };
    // The boxes around the dialog; inside it, its own.
    std::optional<DialogScript> fuera;
    const auto abre = [&](const QString &origen, const std::function<void()> &muestra) {
        ModalScript ventanas;
        ventanas.answer([&](QDialog &d) {
            fuera.reset();
            const auto vuelveFuera = qScopeGuard([&] {
                fuera.emplace();
                fuera->answerOthers(&escRespondeSi);
            });
            revisa(origen, d);
        });
        for (int n = 0; n < 4; ++n) {
            ventanas.answer([](QDialog &otra) { escCierraDialogo(otra); });
        }
        fuera.emplace();
        fuera->answerOthers(&escRespondeSi);
        try {
            muestra();
        } catch (const std::exception &e) {
            problemas << origen + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        QApplication::processEvents();
        fuera.reset();
        dialogos.shown.clear();
    };

    AccionesShell &acciones = shell->acciones();
    for (const ComandoShell &c : comandosShellTabla()) {
        const QString accion = QString::fromLatin1(c.accion);
        if (c.origen == ComandoShell::Origen::Espera ||
            std::any_of(std::begin(kEscComandosFuera), std::end(kEscComandosFuera),
                        [&](const auto &f) { return accion == QLatin1String(f.accion); })) {
            continue;
        }
        acciones.actualiza();
        QAction *a = acciones.accion(accion);
        if (a == nullptr || !a->isVisible() || !a->isEnabled()) {
            continue;
        }
        abre(accion, [a] { a->trigger(); });
        shell->cierraTodas();
    }
    const int comandos = probados;
    for (const int proceso : dm->asistentes().registrados()) {
        abre(QStringLiteral("proceso %1").arg(proceso),
             [&] { dm->asistentes().muestraWizardProceso(proceso); });
    }
    EXPECT_GE(comandos, 30);
    EXPECT_GE(probados - comandos, 60);
    EXPECT_TRUE(problemas.isEmpty()) << probados << " probados, " << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

} // namespace cardo
