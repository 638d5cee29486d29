#include "appserver/tests/appserver_module_support.h"
#include "appserver/core/operation_table.h"
#include "appserver/global/global_module.h"
#include "foundation/date_utils.h"
#include "nomina/nomina_numeros.h"
#include "foundation/cifrado.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "appserver/core/sql_exec.h"
#include "shell/arbol_configura.h"
#include "shell/arbol_mgr.h"
#include "shell/acciones_shell.h"
#include "shell/forma_consulta.h"
#include "shell/forma_sist_globales.h"
#include "settings/widgets/sist_globales.h"
#include "settings/widgets/campos_cfg.h"
#include "sistema/widgets/sist_edit_enrolamiento_super.h"
#include "sistema/widgets/sist_edit_niveles_supervisor.h"
#include "reportes/widgets/wiz_calendario_reportes.h"
#include "recursos/widgets/edit_emp_adicionales.h"
#include "recursos/widgets/emp_alta.h"
#include "recursos/widgets/formas_empleado.h"
#include "shell/procesos_acciones.h"
#include "process/arrancadores_asistentes.h"
#include "process/dm_procesos.h"
#include "shell/banda_valores_activos.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_lookups.h"
#include "shell/busqueda_derechos_acceso.h"
#include "ui/core/vela_dlg_modal.h"
#include "sistema/dm_sistema.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "tablas/dm_tablas.h"
#include "asistencia/widgets/autorizaciones_asistencia.h"
#include "ui/data/vela_key_lookup.h"
#include "asistencia/dm_asistencia.h"
#include "settings/dm_global.h"
#include "catalogos/dm_catalogos.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "foundation/error.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/busca_periodo.h"
#include "ui/search/busqueda.h"
#include "ui/search/state_combo_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QAction>
#include <QFile>
#include <QCheckBox>
#include <QListWidget>

#include <atomic>
#include <cstring>

namespace cardo {

// The main window with the demo company open, logged in from the command line as the
// administrator, against the stand-in server in process.
class ShellValoresActivosTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
        setRestSettingsSource([url] {
            RestSettings settings;
            settings.serverUrl = url;
            settings.connectTimeoutMs = 5'000;
            settings.totalTimeoutMs = 60'000;
            return settings;
        });
        setConnectionProblemHandler({});
        SessionCookies::processWide().clear();
        const QString registro = dir.path() + QStringLiteral("/cliente.ini");
        {
            VelaClientRegistry::Opciones opciones;
            opciones.archivo = registro;
            VelaClientRegistry settings(opciones);
            settings.setComputerName(QStringLiteral("127.0.0.1"));
            settings.setTipoConexion(TipoConexion::conxHTTP);
            settings.setUrlRestful(url);
        }
        dm = std::make_unique<DataModules>();
        const QString credenciales =
            cifraClave(QStringLiteral("ADMIN||") + cifraClave(appserverTestAdminClave()));
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {credenciales}});
        ASSERT_TRUE(shell->login(false));
        shell->resize(1456, 921);
        shell->show();
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
    }

    void TearDown() override
    {
        shell.reset();
        dm.reset();
        SessionCookies::processWide().clear();
        setRestSettingsSource({});
        server->stop();
    }

    // The server counts the reads of all the company's settings that it answers.
    void antesDeArrancar() override
    {
        std::vector<OperationRow> filas;
        for (OperationRow &fila : GlobalModule::tabla(server->storage()).operations) {
            if (fila.operation == QLatin1String("GetGlobales")) {
                fila.handler = [this, original = std::move(fila.handler)](OperationCall &call,
                                                                          JsonWriter &out) {
                    lecturasGlobales.fetch_add(1);
                    original(call, out);
                };
                filas.push_back(std::move(fila));
            }
        }
        server->addOperations(ServerModule::Global, std::move(filas));
    }

    BandaValoresActivos &banda() { return shell->valoresActivos(); }

    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
    std::atomic<int> lecturasGlobales = 0;
};

// Every entity of the lookup table answers its data module's own data set, of the table's name,
// which connects against the server and knows its key and description; an entity without an entry
// answers none and is served by the data dictionary's general lookup, pointed at it.
TEST_F(ShellValoresActivosTest, everyEntityOfTheTableFindsItsDataModulesLookup)
{
    ShellLookups &lookups = shell->lookups();
    int entradas = 0;
    for (int entidad = 0; entidad <= 400; ++entidad) {
        const LookupEntidad entrada = ShellLookups::entradaLookup(entidad);
        VelaLookupDataSet *ds = lookups.getLookUpDataSet(entidad);
        if (entrada.modulo == nullptr) {
            EXPECT_EQ(ds, nullptr) << entidad;
            continue;
        }
        ++entradas;
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(entidad)
                         .arg(QString::fromLatin1(entrada.modulo), QString::fromLatin1(entrada.dataSet))
                         .toStdString());
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(ds->name(), QString::fromLatin1(entrada.dataSet));
        EXPECT_EQ(lookups.getLookUpDataSet(entidad), ds) << "the module's own object, not a copy";
        // The tables module's lookups fetch through one path, which its own tests hold.
        if (qstrcmp(entrada.modulo, "dmTablas") == 0) {
            EXPECT_EQ(ds, dm->tablas().lookup(QString::fromLatin1(entrada.dataSet)));
            continue;
        }
        try {
            ds->conectar();
        } catch (const Error &e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        // The employees and the plazas are looked up code by code; the benefits of a table and
        // the premiums of a registration are the rows of their master's current row.
        if (entidad == 10 || entidad == 271) {
            EXPECT_FALSE(ds->lookupKeyField().isEmpty());
            continue;
        }
        if (entidad == 56 || entidad == 58) {
            continue;
        }
        EXPECT_TRUE(ds->isActive());
        if (!ds->lookupKeyField().isEmpty()) {
            EXPECT_NE(ds->findField(ds->lookupKeyField()), nullptr) << ds->lookupKeyField().toStdString();
            EXPECT_NE(ds->findField(ds->lookupDescriptionField()), nullptr)
                << ds->lookupDescriptionField().toStdString();
        }
    }
    EXPECT_EQ(entradas, 87);
    EXPECT_EQ(lookups.getLookUpDataSet(10), &dm->cliente().cdsEmpleadoLookUp());
    EXPECT_EQ(lookups.getLookUpDataSet(59), dm->catalogos().lookup(QStringLiteral("cdsPuestos")));
    EXPECT_EQ(lookups.getLookUpDataSet(300), &dm->dmSistema().cdsACCArbol());

    // An entity without an entry (the kardex): the general lookup, closed when it held another
    // entity.
    EXPECT_EQ(lookups.getLookUpDataSet(33), nullptr);
    VelaLookupDataSet &general = lookups.getLookUpDataSetGeneral(33);
    EXPECT_EQ(&general, &dm->diccionario().cdsLookupGeneral());
    EXPECT_EQ(dm->diccionario().tablaLookupGeneral(), 33);
    general.conectar();
    ASSERT_TRUE(general.isActive());
    EXPECT_EQ(&lookups.getLookUpDataSetGeneral(33), &general);
    EXPECT_TRUE(general.isActive()) << "the same entity keeps its rows";
    lookups.getLookUpDataSetGeneral(50);
    EXPECT_FALSE(general.isActive());
    EXPECT_EQ(dm->diccionario().tablaLookupGeneral(), 50);
}

// The approvals grid of the running program filters by supervisor through the tables module's
// supervisors' table (the level of setting 120): a typed code is checked against it.
TEST_F(ShellValoresActivosTest, theApprovalsGridLooksUpTheSupervisorsLevel)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    sqlExec(demo, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 120"));
    sqlExec(demo, QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (120, '1')"));
    dm->global().conectar();
    const QString codigo = sqlScalar(demo, QStringLiteral("SELECT MIN(TB_CODIGO) FROM NIVEL1")).toString();
    ASSERT_FALSE(codigo.isEmpty());
    ASSERT_EQ(dm->global().getGlobalInteger(120), 1);
    ASSERT_NE(dm->tablas().cdsSupervisores(), nullptr);
    GridAutorizacionesXAprobar aprobar(dm->asistencia());
    aprobar.show();
    ASSERT_NE(aprobar.supervisor()->lookupDataset(), nullptr);
    EXPECT_EQ(aprobar.supervisor()->lookupDataset(), dm->tablas().lookup(QStringLiteral("cdsNivel1")));
    aprobar.supervisor()->setLlave(codigo);
    EXPECT_TRUE(aprobar.supervisor()->validaLlave(false));
    aprobar.supervisor()->setLlave(QStringLiteral("ZZZ9"));
    EXPECT_FALSE(aprobar.supervisor()->validaLlave(false)) << "an unknown supervisor is refused";
}

TEST_F(ShellValoresActivosTest, searchesByEntityOpenTheirOwnDialogs)
{
    ShellLookups &lookups = shell->lookups();
    QString llave;
    QString descripcion;
    // A catalogue of the catalogs module (once refused with a false message): its generic search.
    {
        DialogScript boxes;
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *busqueda = qobject_cast<Busqueda *>(&form);
            ASSERT_NE(busqueda, nullptr) << form.metaObject()->className();
            busqueda->ok()->click();
        });
        ASSERT_TRUE(lookups.buscaDialogo(59, QString(), llave, descripcion));
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_FALSE(llave.isEmpty());
        EXPECT_EQ(descripcion, dm->catalogos().lookup(QStringLiteral("cdsPuestos"))->getDescripcion(llave));
    }
    // An entity without an entry: the general lookup, pointed at it.
    {
        DialogScript boxes;
        ModalScript forms;
        forms.answer([this](QDialog &form) {
            EXPECT_NE(qobject_cast<Busqueda *>(&form), nullptr) << form.metaObject()->className();
            EXPECT_EQ(dm->diccionario().tablaLookupGeneral(), 33);
            EXPECT_TRUE(dm->diccionario().cdsLookupGeneral().isActive());
            form.reject();
        });
        EXPECT_FALSE(lookups.buscaDialogo(33, QString(), llave, descripcion));
        EXPECT_TRUE(boxes.shown().empty());
    }
    // A code table: the generic search, connected first; OK gives the row's code.
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *busqueda = qobject_cast<Busqueda *>(&form);
            ASSERT_NE(busqueda, nullptr);
            EXPECT_FALSE(busqueda->modificar()->isHidden());
            testing::capturaSiSePide(busqueda, QStringLiteral("shell_busqueda_entidad"));
            busqueda->ok()->click();
        });
        ASSERT_TRUE(lookups.buscaDialogo(14, QStringLiteral("TB_CODIGO <> ''"), llave, descripcion));
        EXPECT_FALSE(llave.isEmpty());
        EXPECT_EQ(descripcion, dm->tablas().lookup(QStringLiteral("cdsEstadoCivil"))->getDescripcion(llave));
    }
    // Employees: the employee search, never the generic one.
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            EXPECT_NE(qobject_cast<BuscaEmpleado *>(&form), nullptr) << form.metaObject()->className();
            form.reject();
        });
        const QString antes = llave;
        EXPECT_FALSE(lookups.buscaDialogo(10, QStringLiteral("CB_ACTIVO = 'S'"), llave, descripcion));
        EXPECT_EQ(llave, antes);
    }
    // Access rights: the rights' own search over the numbers that the server gives.
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *busqueda = qobject_cast<BusquedaDerechosAcceso *>(&form);
            ASSERT_NE(busqueda, nullptr) << form.metaObject()->className();
            const QAbstractItemModel *modelo = busqueda->grid()->model();
            ASSERT_GT(modelo->rowCount(), 100);
            testing::capturaSiSePide(busqueda, QStringLiteral("shell_busqueda_derechos_servidor"));
            busqueda->grid()->setCurrentIndex(modelo->index(2, 0));
            busqueda->ok()->click();
        });
        ASSERT_TRUE(lookups.buscaDialogo(300, QString(), llave, descripcion));
        EXPECT_EQ(llave, QStringLiteral("3"));
        EXPECT_EQ(descripcion, QStringLiteral("Empleados: Identificación"));
        VelaLookupDataSet &derechos = dm->dmSistema().cdsACCArbol();
        ASSERT_TRUE(derechos.locate(QStringLiteral("AX_NUMERO"), OleVariant(770)));
        EXPECT_EQ(derechos.field(QStringLiteral("MO_NOMBRE")).asString(), QStringLiteral("Empleados"));
        EXPECT_EQ(derechos.field(QStringLiteral("AA_SOURCE")).asString(), QStringLiteral("Datos"));
        EXPECT_EQ(derechos.getDescripcion(QStringLiteral("770")),
                  QStringLiteral("Empleados: Gafete y biométrico"));
    }
    // Periods: the period search over the data set given, without the caller's filter.
    VelaLookupDataSet periodos;
    periodos.setLookupKeyField(QStringLiteral("PE_NUMERO"));
    periodos.setLookupDescriptionField(QStringLiteral("PE_DESCRIP"));
    periodos.addIntegerField(QStringLiteral("PE_NUMERO"));
    periodos.addStringField(QStringLiteral("PE_DESCRIP"), 30);
    periodos.createTempDataset();
    periodos.append();
    periodos.field(QStringLiteral("PE_NUMERO")).setAsInteger(7);
    periodos.field(QStringLiteral("PE_DESCRIP")).setAsString(QStringLiteral("Semana 7"));
    periodos.post();
    {
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *busca = qobject_cast<BuscaPeriodo *>(&form);
            ASSERT_NE(busca, nullptr);
            EXPECT_EQ(busca->grid()->model()->rowCount(), 1);
            busca->accept();
        });
        bool encontrado = false;
        QString numero;
        EXPECT_TRUE(lookups.buscaDialogoEspecial(periodos, 54, QStringLiteral("PE_NUMERO = 99"), numero,
                                                 descripcion, encontrado));
        EXPECT_TRUE(encontrado);
        EXPECT_EQ(numero, QStringLiteral("7"));
    }
    // Any other entity is left to the generic search, untouched.
    bool encontrado = true;
    QString otra = QStringLiteral("X");
    EXPECT_FALSE(lookups.buscaDialogoEspecial(periodos, 14, QString(), otra, descripcion, encontrado));
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(otra, QStringLiteral("X"));
}

TEST_F(ShellValoresActivosTest, theBoxesChangeTheActiveEmployeeAndPeriodOrRefuseWhatDoesNotExist)
{
    DmCliente &cliente = dm->cliente();
    const int primero = cliente.empleado();
    ASSERT_GT(primero, 0);
    EXPECT_EQ(banda().empleadoNumero()->valorEntero(), primero);
    EXPECT_EQ(shell->textoPanel(1), QStringLiteral("Empleado: %1").arg(primero));
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_valores_activos"));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        EXPECT_FALSE(banda().empleadoNumero()->asignaValorEntero(987654));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("! Empleado no encontrado !"));
        EXPECT_EQ(cliente.empleado(), primero);
    }
    ASSERT_TRUE(cliente.getEmpleadoSiguiente() || cliente.getEmpleadoAnterior());
    const int segundo = cliente.empleado();
    ASSERT_TRUE(cliente.setEmpleadoNumero(primero));
    EXPECT_TRUE(banda().empleadoNumero()->asignaValorEntero(segundo));
    EXPECT_EQ(cliente.empleado(), segundo);
    EXPECT_EQ(shell->textoPanel(1), QStringLiteral("Empleado: %1").arg(segundo));
    EXPECT_EQ(shell->findChild<QLabel *>(QStringLiteral("EmpleadoPrettyName_DevEx"))->text(),
              cliente.getDatosEmpleadoActivo().nombre);

    const int periodo = cliente.periodoNumero();
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        EXPECT_FALSE(banda().periodoNumero()->asignaValorEntero(9999));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("! No Existe El Período De Nómina !"));
        EXPECT_EQ(cliente.periodoNumero(), periodo);
    }
    EXPECT_EQ(shell->textoPanel(2), cliente.getPeriodoDescripcion());
    EXPECT_FALSE(banda().panelPeriodoStatus()->text().isEmpty());

    // The lock date: a refresh of the period (a period chosen in its box, or the refresh after a
    // save of its data, as the exceptions' grids ask) reads the settings again from the server,
    // once, and shows the date another user saved there; the explicit refresh (after its dialog
    // or the settings screen) reads them again too.
    const auto fechaLimite = [this] {
        return shell->findChild<QLabel *>(QStringLiteral("dxStaticFechaAsistenciaValor"))->text();
    };
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    VelaParams limite;
    limite.addDate(QStringLiteral("182"), DateTime::fromQDate(QDate(2024, 2, 1)));
    dm->global().descargar(limite, false);
    sqlExec(demo, QStringLiteral("UPDATE GLOBALES SET GL_FORMULA = '20240315' WHERE GL_CODIGO = 182"));
    const int lecturas = lecturasGlobales.load();
    shell->setDataChange({NominaNumeros::kEntidadPeriodo});
    EXPECT_EQ(cliente.periodoNumero(), periodo);
    EXPECT_EQ(lecturasGlobales.load(), lecturas + 1);
    EXPECT_EQ(fechaLimite(), fechaCorta(DateTime::fromQDate(QDate(2024, 3, 15))));
    sqlExec(demo, QStringLiteral("UPDATE GLOBALES SET GL_FORMULA = '20240410' WHERE GL_CODIGO = 182"));
    banda().getFechaLimiteShell();
    EXPECT_EQ(lecturasGlobales.load(), lecturas + 2);
    EXPECT_EQ(fechaLimite(), fechaCorta(DateTime::fromQDate(QDate(2024, 4, 10))));
}

TEST_F(ShellValoresActivosTest, theYearEditChangesTheYearOnlyWithFourCharactersAndWithinLimits)
{
    DmCliente &cliente = dm->cliente();
    QLineEdit *anio = banda().sistemaYear();
    EXPECT_EQ(anio->text(), QString::number(cliente.yearDefault()));
    const int antes = cliente.yearDefault();
    anio->selectAll();
    QTest::keyClicks(anio, QStringLiteral("20"));
    EXPECT_EQ(cliente.yearDefault(), antes);
    anio->selectAll();
    QTest::keyClicks(anio, QStringLiteral("1800"));
    EXPECT_EQ(cliente.yearDefault(), 1899);
    EXPECT_EQ(anio->text(), QStringLiteral("1899"));
    EXPECT_FALSE(banda().yearBefore()->isEnabled());
    anio->selectAll();
    QTest::keyClicks(anio, QStringLiteral("2025"));
    EXPECT_EQ(cliente.yearDefault(), 2025);
    EXPECT_TRUE(banda().yearBefore()->isEnabled());
    banda().yearNext()->click();
    EXPECT_EQ(cliente.yearDefault(), 2026);
    EXPECT_EQ(anio->text(), QStringLiteral("2026"));
    banda().yearBefore()->click();
    banda().yearBefore()->click();
    EXPECT_EQ(cliente.yearDefault(), 2024);
    // A text that is not a number reaches the application's error box; the year stays.
    DialogScript boxes;
    boxes.answer(mrOk);
    anio->selectAll();
    QTest::keyClicks(anio, QStringLiteral("20x5"));
    EXPECT_EQ(cliente.yearDefault(), 2024);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error en CARDO"));
}

TEST_F(ShellValoresActivosTest, aNarrowWindowShowsThePeriodDatesAsTheStatusHint)
{
    const QString rango = QStringLiteral(" 01/Ene/26 al 07/Ene/26 ");
    banda().panelRangoFechas()->setText(rango);
    banda().ajustaAncho(1165);
    EXPECT_TRUE(banda().panelRangoFechas()->text().isEmpty());
    EXPECT_EQ(banda().panelPeriodoStatus()->toolTip(), rango);
    EXPECT_EQ(banda().tempPanelRangoFechas(), rango);
    // Narrower still: the kept text is not lost.
    banda().ajustaAncho(900);
    EXPECT_EQ(banda().tempPanelRangoFechas(), rango);
    banda().ajustaAncho(1166);
    EXPECT_EQ(banda().panelRangoFechas()->text(), rango);
    EXPECT_GE(banda().panelRangoFechas()->width(), BandaValoresActivos::kAnchoMaximoRango);
    EXPECT_TRUE(banda().panelPeriodoStatus()->toolTip().isEmpty());
    EXPECT_TRUE(banda().tempPanelRangoFechas().isEmpty());
}

TEST_F(ShellValoresActivosTest, theNavigationGroupsGetTheirPictures)
{
    QToolBox *barra = shell->navBar();
    ASSERT_EQ(barra->count(), 10);
    const int esperadas[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < barra->count(); ++i) {
        SCOPED_TRACE(barra->itemText(i).toStdString());
        EXPECT_EQ(barra->widget(i)->property("imagenGrupo").toInt(), esperadas[i]);
        EXPECT_FALSE(barra->itemIcon(i).isNull());
    }
}

// The captions of a tree, depth first, each indented by its level.
QString shellArbolTexto(QTreeWidget *arbol)
{
    QStringList lineas;
    for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
        int nivel = 0;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent()) {
            ++nivel;
        }
        lineas.append(QString(nivel * 2, u' ') + (*it)->text(0));
    }
    return lineas.join(u'\n');
}

QTreeWidgetItem *shellArbolNodo(QTreeWidget *arbol, const QString &caption)
{
    for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
        if ((*it)->text(0) == caption) {
            return *it;
        }
    }
    return nullptr;
}

class ShellArbolConfiguraTest : public ShellValoresActivosTest
{
protected:
    // Opens the editor on the user; accion runs on the shown dialog.
    void edita(int usuario, const std::function<void(ArbolConfigura &)> &accion)
    {
        ArbolUsuarioDatos datos(dm->cliente());
        ASSERT_TRUE(datos.posicionaUsuario(usuario));
        ArbolConfigura::Servicios servicios;
        servicios.contexto.empresaAbierta = true;
        servicios.contexto.consulta = [](int) { return false; };
        servicios.contexto.algunDerecho = [](int) { return false; };
        servicios.contexto.nombreNivel = [](int) { return QString(); };
        servicios.contexto.nombreAdicional = [](int) { return QString(); };
        servicios.reconstruyeNavBar = [this] { ++reconstrucciones; };
        servicios.escogeArchivo = [this](bool, const QString &propuesto) {
            propuestos.append(propuesto);
            return archivo;
        };
        ArbolConfigura editor(datos, std::move(servicios));
        ModalScript forms;
        forms.answer([&](QDialog &) { accion(editor); });
        ejecutaModal(editor);
    }
    QString sistemaTexto(const char *sql) const
    {
        return sqlScalar(server->storage().sistema(), QString::fromLatin1(sql)).toString();
    }

    int reconstrucciones = 0;
    QStringList propuestos;
    QString archivo;
};

TEST_F(ShellArbolConfiguraTest, buildsTheOwnTreeFromTheCatalogueAndSavesItForTheLoggedUser)
{
    edita(1, [&](ArbolConfigura &e) {
        EXPECT_EQ(e.windowTitle(),
                  QStringLiteral("Configuración de Árbol: ") + dm->cliente().getDatosUsuarioActivo().nombre);
        // The source shows every catalogue node, also the ones no right opens.
        EXPECT_NE(shellArbolNodo(e.arbolSistema(), QStringLiteral("Gráfica de Conteo")), nullptr);
        EXPECT_NE(shellArbolNodo(e.arbolSistema(), QStringLiteral("Registro")), nullptr);
        EXPECT_EQ(shellArbolTexto(e.arbolUsuario()), QStringLiteral("Sistema"));
        EXPECT_FALSE(e.ok()->isEnabled());
        EXPECT_EQ(e.cancelar()->text(), QStringLiteral("&Salir"));

        e.arbolSistema()->setCurrentItem(shellArbolNodo(e.arbolSistema(), QStringLiteral("Historial")));
        e.agregaRama();
        // The source moves on to the next sibling, so the next press copies it.
        EXPECT_EQ(e.arbolSistema()->currentItem()->text(0), QStringLiteral("Nómina"));
        EXPECT_TRUE(e.ok()->isEnabled());
        EXPECT_EQ(e.cancelar()->text(), QStringLiteral("&Cancelar"));
        // A drop on a screen node puts the copy into that node's folder, last.
        e.arbolSistema()->setCurrentItem(shellArbolNodo(e.arbolSistema(), QStringLiteral("Kardex")));
        e.copiaDeSistema(shellArbolNodo(e.arbolUsuario(), QStringLiteral("Tipo de Kardex")));
        QTreeWidgetItem *kardex = shellArbolNodo(e.arbolUsuario(), QStringLiteral("Kardex"));
        ASSERT_NE(kardex, nullptr);
        EXPECT_EQ(kardex->parent()->text(0), QStringLiteral("Historial"));
        // Moved in front of a screen node, then renamed.
        e.mueveEnUsuario(kardex, shellArbolNodo(e.arbolUsuario(), QStringLiteral("Tipo de Kardex")));
        kardex->setText(0, QStringLiteral("Mi Kardex"));
        e.arbolUsuario()->setCurrentItem(kardex);
        e.marcaNodoDefault();
        e.incluirSistema()->click();
        testing::capturaSiSePide(&e, QStringLiteral("shell_arbol_configura"));
        e.ok()->click();
    });
    EXPECT_EQ(reconstrucciones, 1);
    EXPECT_EQ(sistemaTexto("SELECT US_ARBOL || '/' || US_FORMA FROM USUARIO WHERE US_CODIGO = 1"),
              QStringLiteral("S/17"));
    EXPECT_EQ(sistemaTexto("SELECT COUNT(*) FROM ARBOL WHERE US_CODIGO = 1"), QStringLiteral("9"));
    EXPECT_EQ(sistemaTexto("SELECT AB_NODO || '/' || AB_NIVEL || '/' || AB_DESCRIP FROM ARBOL WHERE "
                           "US_CODIGO = 1 AND AB_ORDEN = 0"),
              QStringLiteral("17/1/Sistema"));
    EXPECT_EQ(sistemaTexto("SELECT AB_NODO || '/' || AB_NIVEL || '/' || AB_DESCRIP FROM ARBOL WHERE "
                           "US_CODIGO = 1 AND AB_ORDEN = 2"),
              QStringLiteral("17/2/Mi Kardex"));

    // Opened again: the saved tree, its default node selected, and nothing to save yet.
    const QString tmp = dir.path() + QStringLiteral("/Usuario1.arb");
    archivo = tmp;
    QString guardado;
    edita(1, [&](ArbolConfigura &e) {
        guardado = shellArbolTexto(e.arbolUsuario());
        EXPECT_TRUE(
            guardado.startsWith(QStringLiteral("Sistema\n  Historial\n    Mi Kardex\n    Tipo de Kardex")))
            << guardado.toStdString();
        EXPECT_EQ(e.arbolUsuario()->currentItem()->text(0), QStringLiteral("Mi Kardex"));
        EXPECT_EQ(e.nodoDefaultNumero(), 17);
        EXPECT_TRUE(e.incluirSistema()->isChecked());
        EXPECT_FALSE(e.huboCambios());
        e.exportar();
        EXPECT_FALSE(e.huboCambios());
        {
            DialogScript boxes;
            boxes.answer(mrYes);
            e.borraTodo();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("¿ Desea Borrar Todo el Árbol ?"));
        }
        EXPECT_EQ(shellArbolTexto(e.arbolUsuario()), QStringLiteral("Sistema"));
        e.incluirSistema()->setChecked(false);
        e.importar();
        EXPECT_EQ(shellArbolTexto(e.arbolUsuario()), guardado);
        EXPECT_TRUE(e.incluirSistema()->isChecked());
        EXPECT_EQ(e.nodoDefaultNumero(), 17);
        EXPECT_TRUE(e.huboCambios());
        e.cancelar()->click();
    });
    EXPECT_EQ(propuestos, (QStringList{QStringLiteral("Usuario1.arb"), QStringLiteral("Usuario1.arb")}));
    EXPECT_EQ(sistemaTexto("SELECT COUNT(*) FROM ARBOL WHERE US_CODIGO = 1"), QStringLiteral("9"));
}

TEST_F(ShellArbolConfiguraTest, anotherUsersTreeDoesNotRebuildTheBarAndAnEmptyDefaultSavesTheRootsNumber)
{
    edita(2, [&](ArbolConfigura &e) {
        EXPECT_EQ(e.usuario(), 2);
        e.arbolSistema()->setCurrentItem(shellArbolNodo(e.arbolSistema(), QStringLiteral("Tablas")));
        e.agregaRama();
        e.arbolDefault()->clear();
        // The root stays when its branch is deleted.
        e.arbolUsuario()->setCurrentItem(e.arbolUsuario()->topLevelItem(0));
        e.borraRama();
        EXPECT_EQ(shellArbolTexto(e.arbolUsuario()), QStringLiteral("Sistema"));
        e.ok()->click();
    });
    EXPECT_EQ(reconstrucciones, 0);
    EXPECT_EQ(sistemaTexto("SELECT US_ARBOL || '/' || US_FORMA FROM USUARIO WHERE US_CODIGO = 2"),
              QStringLiteral("N/0"));
    EXPECT_EQ(sistemaTexto("SELECT COUNT(*) || '/' || MAX(AB_NODO) FROM ARBOL WHERE US_CODIGO = 2"),
              QStringLiteral("1/0"));
    // A file that is no tree: the engine's error is shown, the tree is emptied and cannot be saved.
    archivo = dir.path() + QStringLiteral("/roto.arb");
    QFile roto(archivo);
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un arbol");
    roto.close();
    edita(2, [&](ArbolConfigura &e) {
        DialogScript boxes;
        boxes.answer(mrOk);
        e.accion("_Importar")->trigger();
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(e.arbolUsuario()->topLevelItemCount(), 0);
        EXPECT_FALSE(e.ok()->isEnabled());
        e.cancelar()->click();
    });
}

// The pieces the main window wires together: the process launcher's wizards behind the process
// actions, the own-tree editor behind "&Preferencias" and the own tree in the navigation bar.
class ShellCableadoTest : public ShellArbolConfiguraTest
{
protected:
    static ContextoDerechosShell shellCableadoTodo()
    {
        ContextoDerechosShell todo;
        todo.tieneDerecho = [](int, int) { return true; };
        todo.tieneAlgunDerecho = [](int) { return true; };
        todo.empresaAbierta = true;
        return todo;
    }
    // Opens the editor through the ribbon's action; accion runs on the shown dialog.
    void preferencias(const std::function<void(ArbolConfigura &)> &accion)
    {
        ModalScript forms;
        bool mostrado = false;
        forms.answer([&](QDialog &d) {
            auto *editor = qobject_cast<ArbolConfigura *>(&d);
            ASSERT_NE(editor, nullptr);
            mostrado = true;
            accion(*editor);
        });
        QAction *a = shell->acciones().accion(QStringLiteral("_A_Preferencias"));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_TRUE(mostrado);
    }
    QStringList grupos() const
    {
        QStringList lista;
        for (int i = 0; i < shell->navBar()->count(); ++i) {
            lista.append(shell->navBar()->itemText(i));
        }
        return lista;
    }
};

TEST_F(ShellCableadoTest, processActionsOpenTheLaunchersWizardOnlyOnceItsSlotIsFilled)
{
    // Every process identifier of the action table is a process number of the launcher.
    for (const AccionShellInfo &info : accionesShellTabla()) {
        if (info.destino == DestinoAccion::Proceso) {
            EXPECT_GE(numeroProcesoAccion(QString::fromLatin1(info.objetivo)), 0) << info.objetivo;
        }
    }
    EXPECT_EQ(numeroProcesoAccion(QStringLiteral("prRHImportarAltas")), 77);
    EXPECT_EQ(numeroProcesoAccion(QStringLiteral("prSISTActualizarTarjetaB2")), 225);
    EXPECT_EQ(numeroProcesoAccion(QStringLiteral("prNoExiste")), -1);
    EXPECT_EQ(nombreProcesoAccion(226), QString());

    // The group check of RFCs (process 215): the program fills its slot with the stamping wizard.
    QAction *accion = shell->acciones().accion(QStringLiteral("_Emp_Masivos_RFCs"));
    ASSERT_NE(accion, nullptr);
    EXPECT_TRUE(dm->asistentes().disponible(215));
    // The system module's wizards are in their slots: the add-database ones, the table imports,
    // the mass enrolments of users and supervisors, and the terminal, card and punch wizards.
    for (const int proceso :
         {145, 146, 187, 188, 190, 191, 192, 193, 194, 218, 91, 171, 172, 173, 180, 196, 197, 224, 225}) {
        EXPECT_TRUE(dm->asistentes().disponible(proceso)) << proceso;
    }

    int mostrados = 0;
    bool listaVacia = false;
    dm->asistentes().registra(215, [&] {
        ++mostrados;
        listaVacia = !dm->procesos().cdsDataSet().isActive();
    });
    // The working list of the launcher is emptied before every wizard.
    ClientDataSet &lista = dm->procesos().cdsDataSet();
    lista.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    lista.createDataSet();
    shell->acciones().prendeApagaAcciones(shellCableadoTodo());
    EXPECT_TRUE(accion->isEnabled());
    EXPECT_NE(accion->toolTip(), AccionesShell::kHintSinImplementar);
    accion->trigger();
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(listaVacia);
    // Without its right the action stays disabled, wizard or not.
    ContextoDerechosShell sinDerechos = shellCableadoTodo();
    sinDerechos.tieneDerecho = [](int indice, int bit) { return indice != 772 || bit != 1; };
    shell->acciones().prendeApagaAcciones(sinDerechos);
    EXPECT_FALSE(accion->isEnabled());
    accion->trigger();
    EXPECT_EQ(mostrados, 1);
}

TEST_F(ShellCableadoTest, preferencesOpenTheTreeEditorAndEscapeKeepsUnsavedChanges)
{
    // Nothing changed: Escape is "&Salir".
    preferencias([&](ArbolConfigura &e) {
        EXPECT_EQ(e.usuario(), dm->cliente().usuario());
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    // With a change Escape closes nothing; "&Cancelar" still closes without saving.
    preferencias([&](ArbolConfigura &e) {
        e.arbolSistema()->setCurrentItem(shellArbolNodo(e.arbolSistema(), QStringLiteral("Historial")));
        e.agregaRama();
        ASSERT_TRUE(e.huboCambios());
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
        QTest::keyClick(e.arbolUsuario(), Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
        e.cancelar()->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(sistemaTexto("SELECT COUNT(*) FROM ARBOL WHERE US_CODIGO = 1"), QStringLiteral("0"));
    EXPECT_EQ(grupos().first(), QStringLiteral("Empleados"));
}

TEST_F(ShellCableadoTest, theNavigationBarShowsTheUsersOwnTreeAsItsFirstGroup)
{
    const QStringList estandar = grupos();
    ASSERT_EQ(estandar.size(), 10);
    // Saved with the standard navigation: the own group first, then every standard group.
    preferencias([&](ArbolConfigura &e) {
        e.arbolSistema()->setCurrentItem(shellArbolNodo(e.arbolSistema(), QStringLiteral("Historial")));
        e.agregaRama();
        e.incluirSistema()->setChecked(true);
        e.ok()->click();
    });
    EXPECT_EQ(grupos(), QStringList{QStringLiteral("Sistema")} + estandar);
    QTreeWidget *propio = shell->arbolGrupo(0);
    ASSERT_NE(propio, nullptr);
    // The group stands for the root: the rows are one level up.
    EXPECT_TRUE(
        shellArbolTexto(propio).startsWith(QStringLiteral("Historial\n  Tipo de Kardex\n  Motivo de Baja")))
        << shellArbolTexto(propio).toStdString();
    ASSERT_EQ(propio->topLevelItemCount(), 1);
    EXPECT_EQ(shell->navBar()->currentIndex(), 0);
    // A node of the own tree opens its screen like any other.
    QTreeWidgetItem *kardex = shellArbolNodo(propio, QStringLiteral("Tipo de Kardex"));
    ASSERT_NE(kardex, nullptr);
    int forma = 0;
    EXPECT_TRUE(ArbolMgr::getFormaNodo(kardex, forma));
    EXPECT_EQ(forma, formaConsultaPorNombre(QStringLiteral("efcTOMovKardex")));

    // Without the standard navigation only the own group is left.
    preferencias([&](ArbolConfigura &e) {
        EXPECT_TRUE(e.incluirSistema()->isChecked());
        e.incluirSistema()->click();
        e.ok()->click();
    });
    EXPECT_EQ(grupos(), QStringList{QStringLiteral("Sistema")});

    // An emptied own tree gives the standard groups back.
    preferencias([&](ArbolConfigura &e) {
        DialogScript boxes;
        boxes.answer(mrYes);
        e.borraTodo();
        e.ok()->click();
    });
    EXPECT_EQ(grupos(), estandar);
}

TEST_F(ShellCableadoTest, theCompanySettingsOpenFromTheirActionWithTheSystemData)
{
    QAction *configurar = shell->acciones().accion(QStringLiteral("_A_ConfigurarEmpresa"));
    ASSERT_NE(configurar, nullptr);
    EXPECT_TRUE(configurar->isEnabled());
    const int abiertas = shell->paginas()->count();
    configurar->trigger();
    auto *forma = qobject_cast<FormaSistGlobales *>(shell->formManager().formaActiva());
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(shell->paginas()->count(), abiertas + 1);
    // Its tab says what it is.
    EXPECT_EQ(shell->paginas()->tabText(shell->paginas()->currentIndex()),
              QStringLiteral("Globales de Empresa"));
    // Every page has what it works on in the running program: none of the bar's buttons is left
    // disabled for want of its sources.
    for (int b = 0; b < SistGlobales::kNumBotones; ++b) {
        EXPECT_TRUE(forma->sistGlobales().boton(SistGlobales::Boton(b))->isEnabled()) << b;
    }
    // The screen number opens the same screen again, not a second one.
    shell->abreFormaConsulta(formaConsultaPorNombre(QStringLiteral("efcSistGlobales")));
    EXPECT_EQ(shell->paginas()->count(), abiertas + 1);
    EXPECT_EQ(shell->formManager().formaActiva(), forma);
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_sist_globales"));

    // The notifications page: its "Roles" opens the choice of the roles the server has, and what
    // is chosen there is the company's.
    QPushButton *notificaciones = forma->sistGlobales().boton(SistGlobales::bNotificaciones);
    ASSERT_TRUE(notificaciones->isEnabled());
    QStringList mostrados;
    QString empresa;
    {
        DialogScript boxes;
        ModalScript forms;
        forms.answer([&](QDialog &pagina) {
            auto *recibir = pagina.findChild<QCheckBox *>(QStringLiteral("Global314"));
            ASSERT_NE(recibir, nullptr);
            if (!recibir->isChecked()) {
                recibir->click();
            }
            boxes.answer(mrOk);
            pagina.findChild<QPushButton *>(QStringLiteral("Roles"))->click();
            testing::capturaSiSePide(&pagina, QStringLiteral("shell_notificaciones"));
            pagina.reject();
        });
        forms.answer([&](QDialog &dialogo) {
            auto *lista = dialogo.findChild<QListWidget *>(QStringLiteral("Roles"));
            ASSERT_NE(lista, nullptr);
            empresa = dialogo.findChild<QLabel *>(QStringLiteral("Empresa"))->text();
            for (int i = 0; i < lista->count(); ++i) {
                mostrados << lista->item(i)->text();
                if (lista->item(i)->text() == QLatin1String("RH = Recursos Humanos")) {
                    lista->item(i)->setCheckState(Qt::Checked);
                }
            }
            testing::capturaSiSePide(&dialogo, QStringLiteral("shell_notificaciones_roles"));
            qobject_cast<VelaDlgModal *>(&dialogo)->ok()->click();
        });
        notificaciones->click();
        EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("GlobalNotificacionAdvertencia"),
                                                       QStringLiteral("SistSuscripcionRolesNotificacion")}));
    }
    EXPECT_EQ(mostrados, dm->dmSistema().listaRolesNotificacion());
    EXPECT_TRUE(mostrados.contains(QStringLiteral("RH = Recursos Humanos")));
    EXPECT_EQ(empresa, dm->cliente().getDatosEmpresaActiva().nombre);
    QList<QPair<QString, QString>> elegidos;
    for (const QString &linea : mostrados) {
        const QString codigo = linea.section(u'=', 0, 0).trimmed();
        elegidos.append({codigo, codigo == QLatin1String("RH") ? QStringLiteral("S") : QStringLiteral("N")});
    }
    EXPECT_EQ(dm->dmSistema().rolesNotificacion(), elegidos);
}

} // namespace cardo

namespace cardo {

// The security, attendance-lock, system-access and global-variables pages open over what the
// running program hands them: the system-access page lists the roles of the system catalogue.
TEST_F(ShellCableadoTest, theSettingsPagesOverTheSessionOpenWithTheirSources)
{
    shell->acciones().accion(QStringLiteral("_A_ConfigurarEmpresa"))->trigger();
    auto *forma = qobject_cast<FormaSistGlobales *>(shell->formManager().formaActiva());
    ASSERT_NE(forma, nullptr);
    const std::pair<SistGlobales::Boton, const char *> paginas[] = {
        {SistGlobales::bSeguridad, "GlobalSeguridad"},
        {SistGlobales::bBloqueoAsistencia, "GlobalBloqueo"},
        {SistGlobales::bAccesoSistema, "GlobalEnrolamientoUsuarios"},
        {SistGlobales::bVariablesGlobales, "GlobalVariables"},
    };
    QStringList roles;
    for (const auto &[boton, clase] : paginas) {
        SCOPED_TRACE(clase);
        DialogScript boxes;
        ModalScript forms;
        forms.answer([&, clase = clase](QDialog &pagina) {
            if (auto *lista = pagina.findChild<QListWidget *>(QStringLiteral("RolesDefault"))) {
                for (int i = 0; i < lista->count(); ++i) {
                    roles << lista->item(i)->text();
                }
            }
            testing::capturaSiSePide(&pagina, QStringLiteral("shell_%1").arg(QLatin1String(clase)));
            pagina.reject();
        });
        forma->sistGlobales().boton(boton)->click();
        EXPECT_EQ(forms.shown(), std::vector<QString>{QString::fromLatin1(clase)});
        EXPECT_TRUE(boxes.shown().empty());
    }
    QStringList esperados;
    for (const auto &[codigo, nombre] : dm->dmSistema().listaRoles()) {
        esperados << codigo + QStringLiteral(" : ") + nombre;
    }
    EXPECT_FALSE(esperados.isEmpty());
    EXPECT_EQ(roles, esperados);
}

// OK of the additional-fields configuration, opened from the company settings of the running
// program, frees the kept hire form and additional-data dialog (their next use builds them over
// the new fields), reads the dictionary again and rebuilds the navigation; a cancel does none of
// it.
TEST_F(ShellCableadoTest, savedAdditionalFieldsRebuildTheEmployeeDialogsTheDictionaryAndTheNavigation)
{
    shell->acciones().accion(QStringLiteral("_A_ConfigurarEmpresa"))->trigger();
    auto *forma = qobject_cast<FormaSistGlobales *>(shell->formManager().formaActiva());
    ASSERT_NE(forma, nullptr);
    const QPointer<EmpAlta> alta = &formaEmpleado<EmpAlta>(dm->recursos());
    const QPointer<EditEmpAdicionales> adicionales = &formaEmpleado<EditEmpAdicionales>(dm->recursos());
    const QPointer<QWidget> pagina = shell->navBar()->widget(0);
    VelaClientDataSet &diccion = dm->diccionario().cdsDiccion();
    const auto configura = [&](bool acepta) {
        DialogScript boxes;
        ModalScript forms;
        forms.answer([acepta](QDialog &d) {
            auto &cfg = dynamic_cast<CamposCfg &>(d);
            (acepta ? cfg.ok() : cfg.cancelar())->click();
        });
        forma->sistGlobales().boton(SistGlobales::bCamposAdicionales)->click();
        EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("CamposCfg")});
        EXPECT_TRUE(boxes.shown().empty());
    };
    // A table field put to use (as a save of the configuration leaves it on the server): its
    // caption names the navigation's node of its table once the system module reads it again.
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    sqlExec(demo, QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('PRUEBA', "
                                 "'Prueba', 9)"));
    sqlExec(demo, QStringLiteral("UPDATE CAMPO_AD SET GX_CODIGO = 'PRUEBA', CX_TITULO = 'Ruta de transporte' "
                                 "WHERE CX_NOMBRE = 'CB_G_TAB_1'"));
    const int entidad =
        sqlScalar(demo, QStringLiteral("SELECT CX_ENTIDAD FROM CAMPO_AD WHERE CX_NOMBRE = 'CB_G_TAB_1'"))
            .toInt();
    EXPECT_NE(dm->dmSistema().getNameTabAdic(entidad), QStringLiteral("Ruta de transporte"));
    diccion.close();
    configura(false);
    EXPECT_NE(dm->dmSistema().getNameTabAdic(entidad), QStringLiteral("Ruta de transporte"));
    EXPECT_EQ(formaEmpleadoGuardada<EmpAlta>(), alta.data());
    EXPECT_FALSE(adicionales.isNull());
    EXPECT_FALSE(diccion.isActive());
    EXPECT_EQ(shell->navBar()->widget(0), pagina.data());

    configura(true);
    EXPECT_EQ(dm->dmSistema().getNameTabAdic(entidad), QStringLiteral("Ruta de transporte"));
    EXPECT_TRUE(alta.isNull());
    EXPECT_TRUE(adicionales.isNull());
    EXPECT_EQ(formaEmpleadoGuardada<EmpAlta>(), nullptr);
    EXPECT_TRUE(diccion.isActive());
    EXPECT_TRUE(pagina.isNull());
    ASSERT_GT(shell->navBar()->count(), 0);
    EXPECT_NE(shell->arbolGrupo(0), nullptr);
    EXPECT_FALSE(shell->navBar()->itemIcon(0).isNull());
}

// The scheduled sending wizard, opened by its process in the running program, lists the reports
// of the company chosen in it: the open company's, or another's read with that company's record;
// a company whose reports cannot be read says so and lists none.
TEST_F(ShellCableadoTest, theSendingWizardListsTheReportsOfTheCompanyChosen)
{
    appserverTestCreaEmpresa(server->storage(), QStringLiteral("OTRA"), QStringLiteral("Otra Empresa"));
    sqlExec(server->storage().empresa(QStringLiteral("OTRA")),
            QStringLiteral("INSERT INTO REPORTE (RE_CODIGO, RE_NOMBRE, RE_ENTIDAD, RE_CLASIFI) VALUES "
                           "(7, 'Ventas de Otra', 10, 1), (5, 'Altas de Otra', 10, 1)"));
    sqlExec(server->storage().sistema(),
            QStringLiteral("INSERT INTO COMPANY (CM_CODIGO, CM_NOMBRE) VALUES ('FALTA', 'Sin base')"));
    dm->dmSistema().cdsEmpresas().refrescar();
    QStringList propios;
    QStringList deOtra;
    QStringList deFalta;
    QStringList listaDeOtra;
    std::vector<ShownDialog> avisos;
    ModalScript forms;
    forms.answer([&](QDialog &d) {
        auto &w = dynamic_cast<WizSistCalendarioReportes &>(d);
        const auto textos = [](const QComboBox *combo) {
            QStringList t;
            for (int i = 0; i < combo->count(); ++i) {
                t << QStringLiteral("%1=%2").arg(combo->itemData(i).toInt()).arg(combo->itemText(i));
            }
            return t;
        };
        propios = textos(w.reporte());
        w.empresa()->setCurrentIndex(w.empresa()->findData(QStringLiteral("OTRA")));
        deOtra = textos(w.reporte());
        listaDeOtra = textos(w.reporteLista());
        testing::capturaSiSePide(&w, QStringLiteral("shell_envio_otra_empresa"));
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            w.empresa()->setCurrentIndex(w.empresa()->findData(QStringLiteral("FALTA")));
            avisos = boxes.shown();
            deFalta = textos(w.reporte());
        }
        DialogScript boxes;
        boxes.answerOthers([](const ShownDialog &) { return mrYes; });
        d.reject();
    });
    dm->asistentes().muestraWizardProceso(WizSistCalendarioReportes::kProceso);
    EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("WizSistCalendarioReportes")});
    EXPECT_EQ(deOtra, (QStringList{QStringLiteral("5=Altas de Otra"), QStringLiteral("7=Ventas de Otra")}));
    EXPECT_EQ(listaDeOtra, deOtra);
    EXPECT_FALSE(propios.isEmpty());
    EXPECT_FALSE(propios.contains(QStringLiteral("7=Ventas de Otra")));
    EXPECT_TRUE(deFalta.isEmpty());
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].mensaje.startsWith(
        QStringLiteral("No se pudo leer la lista de reportes de la empresa FALTA")))
        << avisos[0].mensaje.toStdString();
}

// "Áre&a a su cargo" of the supervisor-user dialog, opened from the supervisor users in the
// running program, works for the supervisor the dialog edits, not for the user the users' list
// stands on: " Agregar &Registro" adds that supervisor as a new ticked area, and Cancel puts
// back that supervisor's own areas.
TEST_F(ShellCableadoTest, theSupervisorUsersAreasAreThoseOfThatSupervisor)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    sqlExec(demo, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO IN (120, 288)"));
    sqlExec(demo,
            QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (120, '1'), (288, 'S')"));
    sqlExec(demo, QStringLiteral("UPDATE NIVEL1 SET US_CODIGO = 1 WHERE TB_CODIGO = 'ADM'"));
    sqlExec(demo, QStringLiteral("UPDATE NIVEL1 SET US_CODIGO = 4 WHERE TB_CODIGO = 'PROD'"));
    dm->global().conectar();
    DmSistema &sistema = dm->dmSistema();
    sistema.cdsUsuarios().conectar();
    ASSERT_TRUE(sistema.cdsUsuarios().locate(QStringLiteral("US_CODIGO"), OleVariant(1)));
    VelaLookupDataSet &supervisores = sistema.cdsUsuariosSupervisorEmp();
    supervisores.conectar();
    ASSERT_TRUE(supervisores.locate(QStringLiteral("US_CODIGO"), OleVariant(4)));
    const auto asignadas = [this] {
        QStringList codigos;
        VelaLookupDataSet &lista = dm->tablas().cdsAsignaEnrolamientoSupervisor();
        for (lista.first(); !lista.eof(); lista.next()) {
            if (lista.field(QStringLiteral("Equipo")).asBoolean()) {
                codigos << lista.field(QStringLiteral("Codigo")).asString() + QLatin1Char('=') +
                               lista.field(QStringLiteral("Supervisor")).asString();
            }
        }
        return codigos;
    };
    QStringList mostradas;
    QStringList agregadas;
    QStringList trasCancelar;
    ModalScript forms;
    forms.answer([&](QDialog &d) {
        auto &e = dynamic_cast<SistEditEnrolamientoSuper &>(d);
        e.botonAreas()->click();
        trasCancelar = asignadas();
        DialogScript boxes;
        boxes.answerOthers([](const ShownDialog &) { return mrYes; });
        e.cancelar()->click();
    });
    forms.answer([&](QDialog &d) {
        auto &n = dynamic_cast<SistEditNivelesSupervisor &>(d);
        mostradas = n.asignados();
        ASSERT_TRUE(n.agregaRegistro()->isEnabled());
        n.agregaRegistro()->click();
        agregadas = asignadas();
        testing::capturaSiSePide(&n, QStringLiteral("shell_areas_supervisor"));
        n.cancelar()->click();
    });
    supervisores.modificar();
    EXPECT_EQ(forms.shown(), (std::vector<QString>{DmSistema::claseEnrolamiento(),
                                                   QStringLiteral("EditEmpUsuarioSupervisor")}));
    EXPECT_EQ(mostradas, QStringList{QStringLiteral("PROD")});
    EXPECT_EQ(agregadas, (QStringList{QString::fromUtf8("PROD=Producción"), QStringLiteral("RHM1=RHMARTA")}));
    EXPECT_EQ(trasCancelar, QStringList{QString::fromUtf8("PROD=Producción")});
}

// Each attendance process action opens its own wizard.
TEST_F(ShellCableadoTest, eachAttendanceProcessActionOpensItsWizard)
{
    const std::pair<const char *, const char *> casos[] = {
        {"_Asi_POLL", "WizAsistPollRelojes"},
        {"_Asi_Procesar_Tarjetas", "WizAsistProcesarTarjetas"},
        {"_Asi_Prenomina", "WizAsistCalculoPrenomina"},
        {"_Asi_Registros_Automaticos", "WizAsistRegistrosAut"},
        {"_Asi_Corregir_Fechas", "WizAsistCorregirFechas"},
        {"_Asi_Recalcular_Tarjetas", "WizAsistRecalcular"},
        {"_Asi_Ajust_Incapa_Cal", "WizAsistAjustIncapaCal"},
    };
    shell->acciones().prendeApagaAcciones(shellCableadoTodo());
    for (const auto &[accion, clase] : casos) {
        SCOPED_TRACE(accion);
        QAction *a = shell->acciones().accion(QString::fromLatin1(accion));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        ModalScript forms;
        QString abierto;
        forms.answer([&abierto](QDialog &d) {
            abierto = d.objectName();
            d.reject();
        });
        a->trigger();
        EXPECT_EQ(abierto, QString::fromLatin1(clase));
    }
}

} // namespace cardo
