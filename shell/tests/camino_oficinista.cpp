#include "shell/tests/camino_oficinista.h"

#include "appserver/core/sql_exec.h"
#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/reg_tarjeta.h"
#include "catalogos/dm_catalogos.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/currency.h"
#include "foundation/datos_periodo.h"
#include "foundation/monto_con_letra.h"
#include "foundation/number_format.h"
#include "imss/widgets/wiz_imss_exportar_sua.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/grid_dias_horas.h"
#include "nomina/widgets/grid_nom_montos.h"
#include "nomina/widgets/wizards_nomina.h"
#include "process/process_info.h"
#include "process/process_list.h"
#include "process/widgets/log_show.h"
#include "recursos/dm_recursos.h"
#include "reportes/motor/zip_partes.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/base_reportes.h"
#include "reportes/widgets/escoge_reporte.h"
#include "reportes/widgets/impresion_rapida.h"
#include "reportes/widgets/impresion_reporte.h"
#include "reportes/widgets/preview.h"
#include "recursos/widgets/emp_alta.h"
#include "recursos/widgets/emp_alta_otros.h"
#include "recursos/widgets/kardex_cambio.h"
#include "session/dm_cliente.h"
#include "session/vela_client_registry.h"
#include "session/widgets/v_user_login.h"
#include "shell/acciones_shell.h"
#include "shell/banda_valores_activos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/ribbon_shell.h"
#include "shell/ribbon_shell_tabla.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "test_support/texto_pdf.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/salida_forma.h"
#include "ui/forms/tab_form.h"
#include "ui/search/busca_empleado.h"
#include "ui/search/busqueda.h"
#include "ui/search/state_combo_box.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

namespace cardo {

bool esperaQue(const std::function<bool()> &condicion, int milisegundos)
{
    QDeadlineTimer limite(milisegundos);
    while (!condicion()) {
        if (limite.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!condicion()) {
            QThread::usleep(200);
        }
    }
    return true;
}

bool entraPorDialogo(CardoShell &shell, const QString &usuario, const QString &clave)
{
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *login = qobject_cast<VUserLogin *>(&form);
        ASSERT_NE(login, nullptr) << form.objectName().toStdString();
        login->setUserName(usuario);
        login->setUserPassword(clave);
        testing::capturaSiSePide(login, QStringLiteral("shell_login"));
        // Return in the password logs in, as the user presses it.
        QApplication::setActiveWindow(login);
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("PassWord"));
        ASSERT_NE(password, nullptr);
        password->setFocus();
        QTest::keyClick(password, Qt::Key_Return);
    });
    return shell.login(false);
}

void entraAdministrador(DataModules &dm, CardoShell &shell, const QString &clave)
{
    ASSERT_TRUE(entraPorDialogo(shell, QStringLiteral("ADMIN"), clave));
    shell.resize(1456, 921);
    shell.show();
    shell.beforeRun();
    ASSERT_TRUE(dm.cliente().empresaAbierta());
}

void alResumen(CxBaseWizard &w)
{
    for (int i = 0; i < 8 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
}

QStringList textosGrid(const QTableView &grid, int renglones, bool soloTextos)
{
    QStringList textos;
    const QAbstractItemModel &m = *grid.model();
    const auto *modelo = qobject_cast<const DataSetTableModel *>(&m);
    for (int c = 0; c < m.columnCount(); ++c) {
        if (grid.isColumnHidden(c)) {
            continue;
        }
        textos << m.headerData(c, Qt::Horizontal).toString();
        const Field *campo = modelo != nullptr ? modelo->fieldAt(c) : nullptr;
        if (soloTextos && (campo == nullptr || campo->dataType() != FieldType::String)) {
            continue;
        }
        for (int r = 0; r < qMin(renglones, m.rowCount()); ++r) {
            const QString celda = m.index(r, c).data().toString().trimmed();
            if (!celda.isEmpty()) {
                textos << celda;
            }
        }
    }
    return textos;
}

void esperaGridEnXlsx(const QTableView &grid, const QString &archivo)
{
    PaqueteZip libro;
    ASSERT_TRUE(libro.abre(archivo)) << archivo.toStdString();
    QByteArray hoja = libro.parte(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray());
    hoja += libro.parte(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray());
    const QString contenido = QString::fromUtf8(hoja);
    for (const QString &t : textosGrid(grid, 2, true)) {
        EXPECT_TRUE(contenido.contains(t.toHtmlEscaped())) << t.toStdString();
    }
}

CaminoOficinista::CaminoOficinista(DataModules &dm, CardoShell &shell, std::function<QSqlDatabase()> empresa,
                                   QString salidas)
    : m_dm(dm)
    , m_shell(shell)
    , m_empresa(std::move(empresa))
    , m_salidas(std::move(salidas))
{}

void CaminoOficinista::pulsaRibbon(const char *accion)
{
    QAction *a = m_shell.acciones().accion(QString::fromLatin1(accion));
    ASSERT_NE(a, nullptr) << accion;
    m_shell.acciones().actualiza();
    ASSERT_TRUE(a->isEnabled()) << accion;
    QString nombre = QStringLiteral("btn") + QString::fromLatin1(accion);
    for (const RibbonItemInfo &fila : ribbonItemsTabla()) {
        if (fila.menu == nullptr && fila.nombre != nullptr && std::strcmp(fila.accion, accion) == 0) {
            nombre = QString::fromLatin1(fila.nombre);
        }
    }
    QToolButton *boton = m_shell.ribbon()->boton(nombre);
    ASSERT_NE(boton, nullptr) << "no button of the ribbon runs " << accion;
    ASSERT_TRUE(boton->isEnabled()) << accion;
    boton->click();
}

QString CaminoOficinista::eligeConLupa(ModalScript &forms, VelaKeyLookup &lookup)
{
    QString elegido;
    forms.answer([&elegido](QDialog &dialogo) {
        auto *busqueda = qobject_cast<Busqueda *>(&dialogo);
        ASSERT_NE(busqueda, nullptr) << dialogo.metaObject()->className();
        VelaLookupDataSet *tabla = busqueda->dataset();
        ASSERT_NE(tabla, nullptr);
        ASSERT_GT(busqueda->grid()->model()->rowCount(), 0);
        tabla->first();
        elegido = tabla->field(tabla->lookupKeyField()).asString();
        busqueda->findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    lookup.botonBuscar()->click();
    EXPECT_FALSE(elegido.isEmpty()) << lookup.objectName().toStdString();
    EXPECT_EQ(lookup.llave(), elegido) << lookup.objectName().toStdString();
    return elegido;
}

void CaminoOficinista::pulsaRibbonSinCajas(const char *accion)
{
    DialogScript cajas;
    pulsaRibbon(accion);
    EXPECT_EQ(mensajes(cajas), QString()) << accion;
}

QString CaminoOficinista::mensajes(const DialogScript &cajas)
{
    QStringList textos;
    for (const ShownDialog &caja : cajas.shown()) {
        textos.append(caja.titulo + QStringLiteral(": ") + caja.mensaje);
    }
    return textos.join(u'\n');
}

QString CaminoOficinista::delEmpleado(const char *campo, int numero) const
{
    return sqlScalar(demo(),
                     QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(QLatin1String(campo)),
                     {numero})
        .toString();
}

void CaminoOficinista::buscaEmpleado(int &encontrado)
{
    int buscado = 0;
    QString parte;
    {
        const Comprobacion comprobacion(*this);
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, CB_NOMBRES FROM EMPLEADO WHERE "
                                                     "CB_ACTIVO = 'S' ORDER BY CB_CODIGO DESC"));
        ASSERT_TRUE(q.next());
        buscado = q.value(0).toInt();
        parte = q.value(1).toString().left(4).toLower();
    }
    ModalScript forms;
    forms.answer([&](QDialog &dialogo) {
        auto *forma = qobject_cast<BuscaEmpleado *>(&dialogo);
        ASSERT_NE(forma, nullptr);
        forma->buscarEdit()->setText(parte);
        forma->buscar();
        ClientDataSet *encontrados = forma->grid()->dataSet();
        ASSERT_NE(encontrados, nullptr);
        ASSERT_TRUE(encontrados->locate(QStringLiteral("CB_CODIGO"), buscado)) << parte.toStdString();
        testing::capturaSiSePide(forma, QStringLiteral("camino_busca_empleado"));
        forma->escoge();
    });
    QApplication::setActiveWindow(&m_shell);
    m_shell.valoresActivos().empleadoNumero()->setFocus();
    QTest::keyClick(&m_shell, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(forms.shown().size(), 1U);
    EXPECT_EQ(m_dm.cliente().empleado(), buscado);
    encontrado = buscado;
}

void CaminoOficinista::alta(int &numero)
{
    int antes = 0;
    {
        const Comprobacion comprobacion(*this);
        antes = sqlScalar(demo(), QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO")).toInt();
    }
    numero = 0;
    QString puesto;
    QString turno;
    QString clasificacion;
    QStringList nombres;
    ModalScript forms;
    forms.answer([&](QDialog &dialogo) {
        auto *lanzador = qobject_cast<EmpAltaOtros *>(&dialogo);
        ASSERT_NE(lanzador, nullptr) << dialogo.metaObject()->className();
        QApplication::setActiveWindow(lanzador);
        // The demo numbers by hand: "..." proposes the next number after the last employee.
        if (lanzador->numero()->value() == 0) {
            auto *sugiere = lanzador->findChild<QPushButton *>(QStringLiteral("BtnSugiere"));
            ASSERT_NE(sugiere, nullptr);
            sugiere->click();
            EXPECT_EQ(int(lanzador->numero()->value()), antes + 1);
        }
        puesto = eligeConLupa(forms, *lanzador->puesto());
        forms.answer([&](QDialog &f) {
            auto *alta = qobject_cast<EmpAlta *>(&f);
            ASSERT_NE(alta, nullptr) << f.metaObject()->className();
            QApplication::setActiveWindow(alta);
            for (const auto &[campo, texto] :
                 {std::pair{"CB_APE_PAT", "Peña"}, std::pair{"CB_APE_MAT", "Núñez"},
                  std::pair{"CB_NOMBRES", "José Ángel"}}) {
                auto *edit = alta->findChild<QLineEdit *>(QString::fromLatin1(campo));
                ASSERT_NE(edit, nullptr) << campo;
                testing::reescribeTexto(edit, QString::fromUtf8(texto));
                nombres.append(edit->text());
            }
            // The RFC typed over the one offered, and the geographic zone by its letter.
            auto *rfc = alta->findChild<QLineEdit *>(QStringLiteral("CB_RFC"));
            ASSERT_NE(rfc, nullptr);
            rfc->setFocus(Qt::TabFocusReason);
            testing::reescribeTexto(rfc, QString::fromLatin1(kRfcTecleado));
            auto *nss = alta->findChild<QLineEdit *>(QStringLiteral("CB_SEGSOC"));
            ASSERT_NE(nss, nullptr);
            nss->setFocus(Qt::TabFocusReason);
            testing::reescribeTexto(nss, QString::fromLatin1(kNssTecleado));
            alta->irAPagina(EmpAlta::pSalario);
            auto *zona = alta->findChild<QComboBox *>(QStringLiteral("CB_ZONA_GE"));
            ASSERT_NE(zona, nullptr);
            zona->setFocus(Qt::TabFocusReason);
            // A new search of the combo's items by their first letters, as after a pause in the
            // typing: the letters of a hire made a moment before would count too.
            zona->view()->keyboardSearch(QString());
            QTest::keyClick(zona, Qt::Key_B);
            alta->irAPagina(EmpAlta::pIdentificacion);
            auto *lookupTurno = alta->findChild<VelaKeyLookup *>(QStringLiteral("CB_TURNO"));
            auto *lookupClasifi = alta->findChild<VelaKeyLookup *>(QStringLiteral("CB_CLASIFI"));
            ASSERT_TRUE(lookupTurno != nullptr && lookupClasifi != nullptr);
            // The page that holds them, as the user goes to it.
            for (int i = 0; i < alta->paginas()->count(); ++i) {
                if (alta->paginas()->widget(i)->isAncestorOf(lookupTurno)) {
                    alta->irAPagina(i);
                }
            }
            turno = eligeConLupa(forms, *lookupTurno);
            clasificacion = eligeConLupa(forms, *lookupClasifi);
            testing::capturaSiSePide(alta, QStringLiteral("camino_alta"));
            alta->ok()->click();
            EXPECT_FALSE(alta->isVisible());
        });
        lanzador->ok()->click();
        numero = int(lanzador->numero()->value());
        lanzador->cancelar()->click();
    });
    pulsaRibbonSinCajas("_Emp_Alta");
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_GT(numero, antes);
    // The edits keep the accents (upper-cased where the edit upper-cases).
    const QStringList tecleados{QString::fromUtf8("Peña"), QString::fromUtf8("Núñez"),
                                QString::fromUtf8("José Ángel")};
    ASSERT_EQ(nombres.size(), tecleados.size());
    for (qsizetype i = 0; i < tecleados.size(); ++i) {
        EXPECT_EQ(nombres.at(i).toUpper(), tecleados.at(i).toUpper());
    }
    const Comprobacion comprobacion(*this);
    EXPECT_EQ(delEmpleado("CB_APE_PAT", numero), nombres.value(0));
    EXPECT_EQ(delEmpleado("CB_APE_MAT", numero), nombres.value(1));
    EXPECT_EQ(delEmpleado("CB_NOMBRES", numero), nombres.value(2));
    EXPECT_EQ(delEmpleado("CB_RFC", numero), QString::fromLatin1(kRfcTecleado));
    EXPECT_EQ(delEmpleado("CB_SEGSOC", numero), QString::fromLatin1(kNssTecleado));
    EXPECT_EQ(delEmpleado("CB_ZONA_GE", numero), QStringLiteral("B"));
    EXPECT_EQ(delEmpleado("CB_PUESTO", numero), puesto);
    EXPECT_EQ(delEmpleado("CB_TURNO", numero), turno);
    EXPECT_EQ(delEmpleado("CB_CLASIFI", numero), clasificacion);
    // The defaults as the form showed them: "Masculino", the salaried regime.
    EXPECT_EQ(delEmpleado("CB_SEXO", numero), QStringLiteral("M"));
    EXPECT_EQ(delEmpleado("CB_REGIMEN", numero).toInt(), 2);
    EXPECT_EQ(m_dm.cliente().empleado(), numero);
}

void CaminoOficinista::cambioSalario(int numero)
{
    int antes = 0;
    {
        const Comprobacion comprobacion(*this);
        antes = sqlScalar(
                    demo(),
                    QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = 'CAMBIO'"),
                    {numero})
                    .toInt();
    }
    double nuevo = 0;
    ModalScript forms;
    forms.answer([&](QDialog &dialogo) {
        auto *cambio = qobject_cast<KardexCambio *>(&dialogo);
        ASSERT_NE(cambio, nullptr) << dialogo.metaObject()->className();
        VelaClientDataSet &movimiento = m_dm.recursos().cdsEditHisKardex();
        const DateTime ingreso =
            m_dm.recursos().cdsDatosEmpleado()->field(QStringLiteral("CB_FEC_ING")).asDateTime();
        // As it opens: the salary in force as "Anteriores", its factor and integrated salary.
        EXPECT_EQ(movimiento.field(QStringLiteral("CB_OLD_SAL")).asFloat(),
                  movimiento.field(QStringLiteral("CB_SALARIO")).asFloat());
        EXPECT_GT(movimiento.field(QStringLiteral("CB_OLD_INT")).asFloat(), 0.0);
        EXPECT_GT(movimiento.field(QStringLiteral("CB_FAC_INT")).asFloat(), 1.0);
        EXPECT_GT(movimiento.field(QStringLiteral("CB_SAL_INT")).asFloat(),
                  movimiento.field(QStringLiteral("CB_SALARIO")).asFloat());
        movimiento.field(QStringLiteral("CB_FECHA")).setAsDateTime(ingreso + 7);
        nuevo = std::round(movimiento.field(QStringLiteral("CB_SALARIO")).asFloat() + 35);
        movimiento.field(QStringLiteral("CB_SALARIO")).setAsFloat(nuevo);
        testing::capturaSiSePide(cambio, QStringLiteral("camino_cambio_salario"));
        cambio->ok()->click();
        EXPECT_FALSE(cambio->isVisible());
    });
    pulsaRibbonSinCajas("_Emp_Cambio_Salario");
    EXPECT_EQ(forms.pendingAnswers(), 0);
    const Comprobacion comprobacion(*this);
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = 'CAMBIO'"),
                  {numero})
            .toInt(),
        antes + 1);
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT CB_SALARIO FROM KARDEX WHERE CB_CODIGO = ? AND CB_TIPO = 'CAMBIO' "
                                 "ORDER BY CB_FECHA DESC"),
                  {numero})
            .toDouble(),
        nuevo);
    // The row keeps the integrated salary the server computed, and a description.
    QSqlQuery fila =
        sqlExec(demo(),
                QStringLiteral("SELECT K.CB_SAL_INT, K.CB_COMENTA, E.CB_SAL_INT FROM KARDEX K JOIN "
                               "EMPLEADO E ON E.CB_CODIGO = K.CB_CODIGO WHERE K.CB_CODIGO = ? AND "
                               "K.CB_TIPO = 'CAMBIO' ORDER BY K.CB_FECHA DESC"),
                {numero});
    ASSERT_TRUE(fila.next());
    EXPECT_GT(fila.value(0).toDouble(), nuevo);
    EXPECT_DOUBLE_EQ(fila.value(0).toDouble(), fila.value(2).toDouble());
    EXPECT_FALSE(fila.value(1).toString().trimmed().isEmpty());
}

void CaminoOficinista::agregaDesdeKardex()
{
    m_shell.abreFormaConsulta(14);
    VelaClientDataSet &historia = m_dm.recursos().cdsHisKardex();
    ASSERT_TRUE(historia.locate(QStringLiteral("CB_TIPO"), QStringLiteral("CAMBIO")));
    QStringList formas;
    ModalScript forms;
    forms.answer([&formas](QDialog &dialogo) {
        formas.append(QString::fromLatin1(dialogo.metaObject()->className()));
        if (auto *cambio = qobject_cast<KardexCambio *>(&dialogo)) {
            testing::capturaSiSePide(cambio, QStringLiteral("camino_kardex_agregar"));
            cambio->cancelar()->click();
        } else {
            dialogo.reject();
        }
    });
    pulsaRibbonSinCajas("_E_Agregar");
    EXPECT_EQ(formas, QStringList{QStringLiteral("cardo::KardexCambio")});
    m_shell.cierraTodas();
}

void CaminoOficinista::eligePeriodo()
{
    const DatosPeriodo activo = m_dm.cliente().getDatosPeriodoActivo();
    int numero = 0;
    {
        const Comprobacion comprobacion(*this);
        numero =
            sqlScalar(demo(),
                      QStringLiteral("SELECT MIN(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                     "AND PE_NUMERO > 0 AND PE_STATUS < 5"),
                      {activo.year, activo.tipo})
                .toInt();
    }
    ASSERT_GT(numero, 0);
    DialogScript cajas;
    ASSERT_TRUE(m_shell.valoresActivos().periodoNumero()->asignaValorEntero(numero))
        << mensajes(cajas).toStdString();
    EXPECT_EQ(m_dm.cliente().getDatosPeriodoActivo().numero, numero);
}

void CaminoOficinista::excepcionMonto(int empleado)
{
    constexpr int kConcepto = 3;
    ModalScript forms;
    forms.answer([&](QDialog &dialogo) {
        auto *grid = qobject_cast<GridNomMontos *>(&dialogo);
        ASSERT_NE(grid, nullptr) << dialogo.metaObject()->className();
        ClientDataSet &montos = m_dm.nomina().cdsExcepMontos();
        montos.append();
        montos.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        montos.field(QStringLiteral("CO_NUMERO")).setAsInteger(kConcepto);
        montos.field(QStringLiteral("MO_MONTO")).setAsCurrency(Currency::fromDouble(45));
        montos.post();
        grid->ok()->click();
        grid->cancelar()->click();
    });
    pulsaRibbonSinCajas("_Per_ExcepcionMonto");
    EXPECT_EQ(forms.pendingAnswers(), 0);
    const DatosPeriodo periodo = m_dm.cliente().getDatosPeriodoActivo();
    const Comprobacion comprobacion(*this);
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT MO_PERCEPC + MO_DEDUCCI FROM MOVIMIEN WHERE CB_CODIGO = ? AND "
                                       "CO_NUMERO = ? AND PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                        {empleado, kConcepto, periodo.year, periodo.tipo, periodo.numero})
                  .toDouble(),
              45.0);
}

void CaminoOficinista::excepcionDiaHora(int empleado)
{
    const DatosPeriodo periodo = m_dm.cliente().getDatosPeriodoActivo();
    ModalScript forms;
    forms.answer([&](QDialog &dialogo) {
        auto *grid = qobject_cast<GridDiasHoras *>(&dialogo);
        ASSERT_NE(grid, nullptr) << dialogo.metaObject()->className();
        ClientDataSet &excepciones = m_dm.nomina().cdsExcepciones();
        excepciones.append();
        excepciones.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        excepciones.field(QStringLiteral("FA_DIA_HOR")).setAsString(QStringLiteral("H"));
        excepciones.field(QStringLiteral("FA_MOTIVO")).setAsInteger(2);
        excepciones.field(QStringLiteral("FA_FEC_INI"))
            .setAsDateTime(DateTime(periodo.inicioAsis.days() + 1));
        excepciones.field(QStringLiteral("FA_HORAS")).setAsFloat(2);
        grid->ok()->click();
        grid->cancelar()->click();
    });
    pulsaRibbonSinCajas("_Per_ExcepcionDiaHora");
    EXPECT_EQ(forms.pendingAnswers(), 0);
    const Comprobacion comprobacion(*this);
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(*) FROM FALTAS WHERE CB_CODIGO = ? AND PE_YEAR = ? AND "
                                       "PE_TIPO = ? AND PE_NUMERO = ? AND FA_DIA_HOR = 'H' AND FA_MOTIVO = 2 "
                                       "AND FA_HORAS = 2"),
                        {empleado, periodo.year, periodo.tipo, periodo.numero})
                  .toInt(),
              1);
}

void CaminoOficinista::calculaPeriodo()
{
    correProceso<WizNomCalcular>(m_dm, m_shell, "_Per_CalcularNomina", [](WizNomCalcular &w) {
        alResumen(w);
        w.ejecutar()->click();
    });
    const DatosPeriodo periodo = m_dm.cliente().getDatosPeriodoActivo();
    const Comprobacion comprobacion(*this);
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? AND "
                                       "PE_NUMERO = ?"),
                        {periodo.year, periodo.tipo, periodo.numero})
                  .toInt(),
              int(StatusPeriodo::spCalculadaTotal));
    EXPECT_EQ(periodo.status, StatusPeriodo::spCalculadaTotal);
}

namespace {

// The payrolls of the period calculated by the road, worked out by hand: each employee's
// perceptions, deductions and net. The week of 16 to 22 January 2023 has 7 days; the monthly ISR
// and subsidy tables are scaled by 7 / 30.4 and none of these bases reaches a subsidy above its tax:
// - 1: 300.00 a day (integrated 314.79), an unjustified absence (6 days: 1 800.00), 2.5 extra
//   hours double (187.50), captured 150.00 and 200.00 and a deduction of 120.00; ISR 181.30,
//   IMSS 2.375 % of 314.79 × 6 = 44.86;
// - 2: 7 days (2 100.00), 3 double hours (225.00; the hours of kind 10 are not overtime),
//   captured 350.00 and a deduction of 80.00; ISR 223.79, IMSS 52.33;
// - 3: 7 days (its day of kind 11 is paid), captured 125.50; ISR 169.12, IMSS 52.33;
// - the employees of 504.00, 347.33 and 529.20 a day, nothing captured: 7 days, ISR 370.82,
//   191.51 and 407.18, IMSS 87.92, 60.59 and 92.32;
// - the employee searched for: 315.04 a day (2 205.28), the 2 double hours of the road
//   (157.52) and its captured 45.00 on the triple hours' concept, which then gets no row of
//   its own; ISR 188.95, IMSS 54.96;
// - the new employee: his salary after the change, 1 285.00 a day (8 995.00), integrated
//   1 348.35; ISR 1 576.19, IMSS 224.16.
struct NominaAMano
{
    std::vector<int> empleados;
    double percepciones;
    double deducciones;
    double neto;
};

// The hire (nuevo) came after the period: he has no payroll in it.
std::vector<NominaAMano> nominasAMano(int buscado)
{
    return {
        {{1}, 2337.50, 346.16, 1991.34},
        {{2}, 2675.00, 356.12, 2318.88},
        {{3}, 2225.50, 221.45, 2004.05},
        {{102, 111, 120, 129}, 3528.00, 458.74, 3069.26},
        {{103, 106, 109, 112, 115, 118, 124, 127, 130, 133, 136}, 2431.31, 252.10, 2179.21},
        {{105, 108, 117, 123, 126, 132}, 3704.40, 499.50, 3204.90},
        {{buscado}, 2407.80, 243.91, 2163.89},
    };
}

} // namespace

void CaminoOficinista::totalesDelPeriodo(int buscado, int nuevo)
{
    const DatosPeriodo periodo = m_dm.cliente().getDatosPeriodoActivo();
    std::map<int, QString> calculadas;
    QSqlQuery q = sqlExec(demo(),
                          QStringLiteral("SELECT CB_CODIGO, NO_PERCEPC, NO_DEDUCCI, NO_NETO FROM NOMINA "
                                         "WHERE PE_YEAR = ? AND PE_TIPO = ? AND PE_NUMERO = ?"),
                          {periodo.year, periodo.tipo, periodo.numero});
    const auto montos = [](double p, double d, double n) {
        return QStringLiteral("%1 %2 %3").arg(p, 0, 'f', 2).arg(d, 0, 'f', 2).arg(n, 0, 'f', 2);
    };
    while (q.next()) {
        calculadas[q.value(0).toInt()] =
            montos(q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble());
    }
    q.finish();
    std::map<int, QString> aMano;
    int empleados = 0;
    Currency percepciones;
    Currency deducciones;
    Currency neto;
    ASSERT_GT(QDate::fromString(delEmpleado("CB_FEC_ING", nuevo).left(10), Qt::ISODate),
              periodo.fin.toQDate());
    EXPECT_EQ(calculadas.count(nuevo), 0U) << "no payroll before the hire";
    for (const NominaAMano &fila : nominasAMano(buscado)) {
        for (const int empleado : fila.empleados) {
            aMano[empleado] = montos(fila.percepciones, fila.deducciones, fila.neto);
            ++empleados;
            percepciones += Currency::fromDouble(fila.percepciones);
            deducciones += Currency::fromDouble(fila.deducciones);
            neto += Currency::fromDouble(fila.neto);
        }
    }
    EXPECT_EQ(calculadas, aMano);

    m_shell.abreFormaConsulta(kPantallaTotales);
    auto *tab = qobject_cast<TabForm *>(m_shell.paginas()->currentWidget());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->forma(), nullptr);
    QWidget &totales = *tab->forma();
    const auto texto = [&totales](const char *campo) {
        auto *etiqueta = totales.findChild<QLabel *>(QString::fromLatin1(campo));
        return etiqueta != nullptr ? etiqueta->text() : QStringLiteral("<sin %1>").arg(QLatin1String(campo));
    };
    const auto pesos = [](Currency c) { return formatFloat(QStringLiteral("$#,0.00"), c.toDouble()); };
    const QStringList esperados = {QString::number(empleados), pesos(percepciones), pesos(deducciones),
                                   pesos(neto)};
    const QStringList vistos = {texto("PE_NUM_EMP"), texto("PE_TOT_PER"), texto("PE_TOT_DED"),
                                texto("PE_TOT_NET")};
    EXPECT_EQ(vistos, esperados);
    testing::capturaSiSePide(&totales, QStringLiteral("camino_totales_nomina"));
    const QString pdf = QDir(m_salidas).filePath(QStringLiteral("totales.pdf"));
    {
        const ImpresionAPdf impresion(pdf);
        DialogScript cajas;
        cajas.answer(mrYes);
        tab->forma()->doPrint();
        ASSERT_EQ(cajas.shown().size(), 1U) << mensajes(cajas).toStdString();
        EXPECT_EQ(impresion.impresiones(), 1);
    }
    const QString impreso = testing::textoDePdf(pdf);
    for (const QString &t : esperados) {
        EXPECT_TRUE(impreso.contains(t)) << t.toStdString() << "\n" << impreso.toStdString();
    }
}

QTableView *CaminoOficinista::gridDePantalla(int numero)
{
    m_shell.abreFormaConsulta(numero);
    auto *tab = qobject_cast<TabForm *>(m_shell.paginas()->currentWidget());
    EXPECT_NE(tab, nullptr) << numero;
    if (tab == nullptr || tab->forma() == nullptr) {
        return nullptr;
    }
    auto *grid = qobject_cast<QTableView *>(primerGridDeForma(*tab->forma()));
    EXPECT_NE(grid, nullptr) << numero;
    EXPECT_TRUE(grid == nullptr || grid->model()->rowCount() > 0) << numero;
    return grid;
}

void CaminoOficinista::imprimeMontos(int empleado, bool leeImpreso)
{
    ASSERT_TRUE(m_shell.valoresActivos().empleadoNumero()->asignaValorEntero(empleado));
    QTableView *grid = gridDePantalla(kPantallaMontos);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0);
    auto *tab = qobject_cast<TabForm *>(m_shell.paginas()->currentWidget());
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        tab->forma()->doPrint();
        ASSERT_EQ(cajas.shown().size(), 1U) << mensajes(cajas).toStdString();
    }
    ASSERT_NE(previewAbierto(), nullptr);
    testing::capturaSiSePide(previewAbierto(), QStringLiteral("camino_preview_montos"));
    const QString pdf = QDir(m_salidas).filePath(QStringLiteral("montos.pdf"));
    ASSERT_TRUE(imprimePreviewAPdf(pdf));
    if (!leeImpreso) {
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        return;
    }
    const QString texto = testing::textoDePdf(pdf);
    for (const QString &t : textosGrid(*grid, 3)) {
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

void CaminoOficinista::imprimeRecibos()
{
    ASSERT_NE(clientRegistry(), nullptr);
    ASSERT_EQ(clientRegistry()->puertoImpresion(QStringLiteral("LPT1")), QString());
    const QString pdf = QDir(m_salidas).filePath(QStringLiteral("recibos.pdf"));
    QStringList pedidos;
    setDialogoArchivoPrueba([&](const PedidoArchivo &p) {
        pedidos << p.nombre;
        return RespuestaArchivo{true, pdf, 2};
    });
    const auto sinSeam = qScopeGuard([] { setDialogoArchivoPrueba({}); });
    QString pregunta;
    {
        ModalScript forms;
        forms.answer([&](QDialog &d) {
            auto *escoge = qobject_cast<EscogeReporte *>(&d);
            ASSERT_NE(escoge, nullptr) << d.metaObject()->className();
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir Recibos"));
            ASSERT_TRUE(m_dm.reportes().cdsEscogeReporte().locate(QStringLiteral("RE_CODIGO"), 11));
            escoge->ok()->click();
            d.close();
        });
        forms.answer([&](QDialog &d) {
            auto *editor = qobject_cast<ImpresionRapida *>(&d);
            ASSERT_NE(editor, nullptr) << d.metaObject()->className();
            editor->imprimirBtn()->click();
            d.close();
        });
        forms.answer([&](QDialog &d) {
            auto *destino = qobject_cast<QInputDialog *>(&d);
            ASSERT_NE(destino, nullptr) << d.metaObject()->className();
            pregunta = destino->labelText();
            EXPECT_TRUE(destino->comboBoxItems().contains(QString::fromUtf8("Archivo…")));
            destino->setTextValue(QString::fromUtf8("Archivo…"));
            destino->accept();
        });
        DialogScript cajas;
        // The ribbon's "Recibos" menu item.
        QAction *accion = m_shell.acciones().accion(QStringLiteral("_Per_ImprimirRecibos"));
        ASSERT_NE(accion, nullptr);
        m_shell.acciones().actualiza();
        ASSERT_TRUE(accion->isEnabled());
        accion->trigger();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(mensajes(cajas), QString());
    }
    EXPECT_TRUE(pregunta.contains(QStringLiteral("LPT1"))) << pregunta.toStdString();
    EXPECT_EQ(pedidos.size(), 1);
    // The answer is the port's setting from now on.
    EXPECT_EQ(clientRegistry()->puertoImpresion(QStringLiteral("LPT1")), pdf);

    // A receipt a page, each with the employee's concepts and totals as the payroll keeps them.
    const QStringList paginas = testing::paginasDePdf(pdf);
    const DatosPeriodo periodo = m_dm.cliente().getDatosPeriodoActivo();
    const auto importe = [](double v) { return formatFloat(QStringLiteral("#,0.00"), v); };
    QSqlQuery nominas =
        sqlExec(demo(),
                QStringLiteral(
                    "SELECT N.CB_CODIGO, C.PRETTYNAME, N.NO_PERCEPC, N.NO_DEDUCCI, N.NO_NETO, C.CB_RFC FROM "
                    "NOMINA N JOIN COLABORA C ON C.CB_CODIGO = N.CB_CODIGO WHERE N.PE_YEAR = ? AND "
                    "N.PE_TIPO = ? AND N.PE_NUMERO = ? ORDER BY N.CB_CODIGO"),
                {periodo.year, periodo.tipo, periodo.numero});
    struct Recibo
    {
        int empleado;
        QString nombre;
        QStringList esperados;
    };
    std::vector<Recibo> recibos;
    while (nominas.next()) {
        recibos.push_back(
            {nominas.value(0).toInt(),
             nominas.value(1).toString().trimmed(),
             {importe(nominas.value(2).toDouble()), importe(nominas.value(3).toDouble()),
              importe(nominas.value(4).toDouble()), nominas.value(5).toString().trimmed(),
              QString::fromUtf8("RECIBO DE NÓMINA"), QStringLiteral("Firma del empleado"),
              QStringLiteral("*** ") +
                  montoConLetra(Currency::fromDouble(nominas.value(4).toDouble()), QString(), true)
                      .left(40)}});
    }
    nominas.finish();
    for (Recibo &r : recibos) {
        const int empleado = r.empleado;
        const QString &nombre = r.nombre;
        QStringList &esperados = r.esperados;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(empleado).arg(nombre).toStdString());
        const QRegularExpression suyo(QStringLiteral("Empleado:\\s+%1\\s+").arg(empleado) +
                                      QRegularExpression::escape(nombre));
        const auto pagina = std::find_if(paginas.cbegin(), paginas.cend(),
                                         [&](const QString &p) { return p.contains(suyo); });
        ASSERT_NE(pagina, paginas.cend());
        QSqlQuery lineas =
            sqlExec(demo(),
                    QStringLiteral("SELECT C.CO_DESCRIP, M.MO_PERCEPC + M.MO_DEDUCCI FROM MOVIMIEN M "
                                   "JOIN CONCEPTO C ON C.CO_NUMERO = M.CO_NUMERO WHERE M.PE_YEAR = ? "
                                   "AND M.PE_TIPO = ? AND M.PE_NUMERO = ? AND M.CB_CODIGO = ? AND "
                                   "M.MO_ACTIVO = 'S' AND (M.MO_PERCEPC <> 0 OR M.MO_DEDUCCI <> 0)"),
                    {periodo.year, periodo.tipo, periodo.numero, empleado});
        while (lineas.next()) {
            esperados << lineas.value(0).toString().trimmed() << importe(lineas.value(1).toDouble());
        }
        for (const QString &t : esperados) {
            EXPECT_TRUE(pagina->contains(t)) << t.toStdString() << "\n" << pagina->toStdString();
        }
    }
    EXPECT_FALSE(recibos.empty());
    EXPECT_EQ(paginas.size(), qsizetype(recibos.size()));
}

void CaminoOficinista::imprimeListado()
{
    const QString pdf = QDir(m_salidas).filePath(QStringLiteral("listado.pdf"));
    bool impreso = false;
    {
        ModalScript forms;
        forms.answer([&](QDialog &d) {
            auto *escoge = qobject_cast<EscogeReporte *>(&d);
            ASSERT_NE(escoge, nullptr) << d.metaObject()->className();
            ASSERT_TRUE(m_dm.reportes().cdsEscogeReporte().locate(QStringLiteral("RE_CODIGO"), 8));
            escoge->ok()->click();
            d.close();
        });
        forms.answer([&](QDialog &d) {
            auto *editor = qobject_cast<BaseReportes *>(&d);
            ASSERT_NE(editor, nullptr) << d.metaObject()->className();
            delete previewAbierto();
            editor->preliminarBtn()->click();
            ASSERT_NE(previewAbierto(), nullptr);
            impreso = imprimePreviewAPdf(pdf);
            d.close();
        });
        DialogScript cajas;
        QAction *accion = m_shell.acciones().accion(QStringLiteral("_Per_ImprimirListado"));
        ASSERT_NE(accion, nullptr);
        m_shell.acciones().actualiza();
        ASSERT_TRUE(accion->isEnabled());
        accion->trigger();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(mensajes(cajas), QString());
    }
    ASSERT_TRUE(impreso);
    const DatosPeriodo periodo = m_dm.cliente().getDatosPeriodoActivo();
    const QStringList paginas = testing::paginasDePdf(pdf);
    ASSERT_FALSE(paginas.isEmpty());
    const QString fechas = QStringLiteral("del %1 al %2")
                               .arg(periodo.inicio.toQDate().toString(QStringLiteral("dd/MM/yyyy")),
                                    periodo.fin.toQDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString &p = paginas.at(i);
        for (const QString &t :
             {QString::fromUtf8("Empresa de Demostración"), QString::fromUtf8("Listado de nómina"),
              QString::fromUtf8("Período %1 de %2").arg(periodo.numero).arg(periodo.year), fechas,
              QString::fromUtf8("Página %1").arg(i + 1)}) {
            EXPECT_TRUE(p.simplified().contains(t)) << t.toStdString() << "\n" << p.toStdString();
        }
        EXPECT_FALSE(p.contains(QStringLiteral("Empleado :"))) << p.toStdString();
    }
}

void CaminoOficinista::exportaKardex(int empleado)
{
    ASSERT_TRUE(m_shell.valoresActivos().empleadoNumero()->asignaValorEntero(empleado));
    QTableView *grid = gridDePantalla(kPantallaKardex);
    ASSERT_NE(grid, nullptr);
    auto *tab = qobject_cast<TabForm *>(m_shell.paginas()->currentWidget());
    const QString archivo = QDir(m_salidas).filePath(QStringLiteral("kardex.xlsx"));
    setDialogoArchivoPrueba([&archivo](const PedidoArchivo &) { return RespuestaArchivo{true, archivo, 1}; });
    {
        DialogScript cajas;
        cajas.answer(mrYes);
        VcdsTestDialogs ofrece;
        ofrece.answer = false;
        tab->forma()->doExportar();
        EXPECT_EQ(ofrece.shown.size(), 1);
        ASSERT_EQ(cajas.shown().size(), 1U) << mensajes(cajas).toStdString();
    }
    setDialogoArchivoPrueba({});
    const Comprobacion comprobacion(*this);
    esperaGridEnXlsx(*grid, archivo);
}

void CaminoOficinista::exportaSua(int nuevo)
{
    // The hire: his social security number, and the date and integrated salary of his hire.
    QSqlQuery alta =
        sqlExec(demo(),
                QStringLiteral("SELECT E.CB_SEGSOC, K.CB_FECHA, K.CB_SAL_INT FROM KARDEX K JOIN EMPLEADO "
                               "E ON E.CB_CODIGO = K.CB_CODIGO WHERE K.CB_CODIGO = ? AND K.CB_TIPO = "
                               "'ALTA'"),
                {nuevo});
    ASSERT_TRUE(alta.next());
    const QString nss = alta.value(0).toString().trimmed();
    const QDate ingreso = alta.value(1).toDate().isValid()
                              ? alta.value(1).toDate()
                              : QDate::fromString(alta.value(1).toString().left(10), Qt::ISODate);
    const double sdiAlta = alta.value(2).toDouble();
    ASSERT_FALSE(nss.isEmpty());
    ASSERT_GT(sdiAlta, 0.0);
    // The wizard opened as the session's first: the registrations not read yet.
    m_dm.catalogos().lookup(QStringLiteral("cdsRPatron"))->close();
    int mesAnterior = 0;
    // Two months: the hire's, then the next one chosen in the list by the keyboard (after a
    // December hire, January of the next year: the month before holds no hire to find).
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        QStringList archivos;
        QStringList lineas;
        QString propuesto;
        QString registro;
        QString patron;
        QString alAbrir;
        int mes = 0;
        int year = 0;
        const int folio = correProceso<WizImssExportarSua>(
            m_dm, m_shell, "_IMSS_ExportarSUA",
            [&](WizImssExportarSua &w) {
                alAbrir = w.patron()->descripcion();
                // The hire's registration, chosen as the clerk does.
                w.patron()->setLlave(delEmpleado("CB_PATRON", nuevo));
                patron = w.patron()->descripcion();
                registro = w.registro();
                w.month()->setFocus();
                if (vuelta == 1 && mesAnterior == 12) {
                    w.year()->setValue(w.year()->valorEntero() + 1);
                    w.month()->setValor(2);
                    QTest::keyClick(w.month(), Qt::Key_Up);
                } else {
                    w.month()->setValor(vuelta == 0 ? ingreso.month() : mesAnterior);
                    if (vuelta == 1) {
                        QTest::keyClick(w.month(), Qt::Key_Down);
                    }
                }
                mes = w.month()->valor();
                year = int(w.year()->valorEntero());
                propuesto = QFileInfo(QDir::fromNativeSeparators(w.archivoEmpleados()->text())).fileName();
                int i = 0;
                for (QLineEdit *e : {w.archivoEmpleados(), w.archivoDatosAfiliatorios(),
                                     w.archivoMovimientos(), w.archivoIncapacidad(), w.archivoInfonavit()}) {
                    archivos << QDir(m_salidas).filePath(QStringLiteral("sua%1_%2.txt").arg(vuelta).arg(++i));
                    e->setText(archivos.back());
                }
                alResumen(w);
                w.ejecutar()->click();
            },
            {},
            [&lineas](QDialog &d) {
                auto *visor = qobject_cast<LogShow *>(&d);
                ASSERT_NE(visor, nullptr) << d.metaObject()->className();
                for (int r = 0; r < visor->grid()->rowCount(); ++r) {
                    lineas << visor->grid()->item(r, 4)->text();
                }
                d.close();
            });
        EXPECT_GT(folio, 0);
        EXPECT_FALSE(lineas.isEmpty());
        // The registration read at once (no "???"), the names of the month chosen.
        for (const QString &d : {alAbrir, patron}) {
            EXPECT_FALSE(d.trimmed().isEmpty());
            EXPECT_FALSE(d.contains(QStringLiteral("???")))
                << alAbrir.toStdString() << "|" << patron.toStdString();
        }
        EXPECT_FALSE(registro.isEmpty());
        const bool otroAnio = vuelta == 1 && mesAnterior == 12;
        if (vuelta == 1) {
            EXPECT_EQ(mes, otroAnio ? 1 : mesAnterior + 1);
        }
        mesAnterior = mes;
        EXPECT_EQ(
            propuesto,
            QStringLiteral("Aseg_%1_%2_%3.txt").arg(registro).arg(mes, 2, 10, QLatin1Char('0')).arg(year));
        ASSERT_FALSE(archivos.isEmpty());
        QFile empleados(archivos.front());
        ASSERT_TRUE(empleados.open(QIODevice::ReadOnly)) << archivos.front().toStdString();
        const QStringList asegurados =
            QString::fromLatin1(empleados.readAll())
                .split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
        EXPECT_FALSE(asegurados.isEmpty());
        // The run counts the employees it exported, as its file has them.
        const ProcessInfo info =
            m_dm.procesos().listaProcesos().copia(m_dm.procesos().listaProcesos().count() - 1);
        EXPECT_EQ(info.maximo(), asegurados.size());
        // The hire's line: his hire date with the integrated salary of his hire, not the later one.
        EXPECT_EQ(year, ingreso.year() + (otroAnio ? 1 : 0));
        const QStringList suyas = asegurados.filter(nss);
        ASSERT_EQ(suyas.size(), 1) << nss.toStdString() << " " << registro.toStdString();
        EXPECT_TRUE(
            suyas[0].contains(ingreso.toString(QStringLiteral("ddMMyyyy")) +
                              QStringLiteral("%1").arg(qRound64(sdiAlta * 100), 7, 10, QLatin1Char('0'))))
            << suyas[0].toStdString() << " " << sdiAlta;
    }
}

void CaminoOficinista::dosChecadas(int empleado)
{
    ASSERT_TRUE(m_shell.valoresActivos().empleadoNumero()->asignaValorEntero(empleado));
    m_shell.abreFormaConsulta(kPantallaTarjeta);
    auto *tab = qobject_cast<TabForm *>(m_shell.paginas()->currentWidget());
    ASSERT_NE(tab, nullptr);
    const DateTime dia = m_dm.cliente().fechaAsistencia();
    QStringList celdas;
    QString horario;
    QString puntuales;
    ModalScript forms;
    forms.answer([&](QDialog &d) {
        auto *dialogo = qobject_cast<RegTarjeta *>(&d);
        ASSERT_NE(dialogo, nullptr) << d.metaObject()->className();
        QApplication::setActiveWindow(dialogo);
        dialogo->findChild<QPushButton *>(QStringLiteral("btnNuevaTarjeta"))->click();
        // The day on the morning schedule (07:00 to 15:00, half an hour of lunch, 7.5 hours).
        m_dm.asistencia()
            .cdsAsisTarjeta()
            .field(QStringLiteral("HO_CODIGO"))
            .setAsString(QStringLiteral("MAT"));
        auto *agregar = dialogo->findChild<QPushButton *>(QStringLiteral("btnAgregarChecada"));
        ASSERT_NE(agregar, nullptr);
        VelaDbGrid *grid = dialogo->checadas();
        const int hora = grid->tableModel()->columnOf(QStringLiteral("CH_H_REAL"));
        for (const char *tecleada : {"0658", "1732"}) {
            QTest::mouseClick(agregar, Qt::LeftButton);
            for (const char c : std::string_view(tecleada)) {
                QWidget *foco = QApplication::focusWidget();
                QTest::keyClick(foco != nullptr ? foco : grid, c);
            }
        }
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            celdas << grid->model()->index(r, hora).data().toString();
        }
        testing::capturaSiSePide(dialogo, QStringLiteral("camino_tarjeta_dos_checadas"));
        QTest::mouseClick(dialogo->ok(), Qt::LeftButton);
        // The next day's card: the punctual entry and exit of its schedule, by "E" and "S".
        auto *fecha = dialogo->findChild<VelaFecha *>(QStringLiteral("AU_FECHA"));
        ASSERT_NE(fecha, nullptr);
        fecha->setValue(dia + 1);
        dialogo->findChild<QPushButton *>(QStringLiteral("btnNuevaTarjeta"))->click();
        horario = m_dm.asistencia().cdsAsisTarjeta().field(QStringLiteral("HO_CODIGO")).asString();
        {
            VcdsTestDialogs avisos;
            dialogo->findChild<QToolButton *>(QStringLiteral("btnEntradaPuntual"))->click();
            dialogo->findChild<QToolButton *>(QStringLiteral("btnSalidaPuntual"))->click();
            puntuales = avisos.shown.join(u'\n');
        }
        QTest::mouseClick(dialogo->ok(), Qt::LeftButton);
        d.close();
    });
    {
        DialogScript cajas;
        tab->forma()->doInsert();
        EXPECT_EQ(mensajes(cajas), QString());
    }
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(celdas.size(), 2) << celdas.join(u',').toStdString();
    const auto horasDe = [&](DateTime fecha) {
        QSqlQuery guardadas = sqlExec(demo(),
                                      QStringLiteral("SELECT CH_H_REAL, CH_H_AJUS FROM CHECADAS WHERE "
                                                     "CB_CODIGO = ? AND AU_FECHA = ? ORDER BY CH_H_REAL"),
                                      {empleado, fecha.toQDate().toString(Qt::ISODate)});
        QStringList horas;
        while (guardadas.next()) {
            horas << guardadas.value(0).toString() + u'/' + guardadas.value(1).toString();
        }
        return horas;
    };
    // The real and the adjusted hour, both as four digits.
    EXPECT_EQ(horasDe(dia), (QStringList{QStringLiteral("0658/0658"), QStringLiteral("1732/1732")}));
    EXPECT_FALSE(horario.trimmed().isEmpty());
    EXPECT_EQ(puntuales, QString());
    EXPECT_EQ(horasDe(dia + 1).size(), 2) << horasDe(dia + 1).join(u',').toStdString();

    // The day's overtime authorized, 2.5 hours, as Autorizaciones posts it; the pre-payroll shows
    // the day's punches, its ordinary hours, the overtime worked and the overtime paid.
    VelaClientDataSet &autorizaciones = m_dm.asistencia().cdsAutorizaciones();
    autorizaciones.refrescar();
    autorizaciones.append();
    autorizaciones.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
    autorizaciones.field(QStringLiteral("CH_TIPO")).setAsInteger(7);
    autorizaciones.field(QStringLiteral("AU_FECHA")).setAsDateTime(dia);
    autorizaciones.field(QStringLiteral("HORAS")).setAsFloat(2.5);
    autorizaciones.post();
    autorizaciones.enviar();
    // The pre-payroll of the period that holds the day, chosen in the bar as the clerk does; the
    // bar goes back to its period afterwards.
    const DatosPeriodo activo = m_dm.cliente().getDatosPeriodoActivo();
    const QString iso = dia.toQDate().toString(Qt::ISODate);
    const int periodoDelDia =
        sqlScalar(demo(),
                  QStringLiteral("SELECT MIN(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = ? "
                                 "AND PE_NUMERO > 0 AND PE_ASI_INI <= ? AND PE_ASI_FIN >= ?"),
                  {activo.year, activo.tipo, iso, iso})
            .toInt();
    ASSERT_GT(periodoDelDia, 0) << iso.toStdString();
    const auto eligeNumero = [this](int numero) {
        DialogScript cajas;
        EXPECT_TRUE(m_shell.valoresActivos().periodoNumero()->asignaValorEntero(numero))
            << mensajes(cajas).toStdString();
    };
    eligeNumero(periodoDelDia);
    const auto regresa = qScopeGuard([&] { eligeNumero(activo.numero); });
    QTableView *vista = gridDePantalla(kPantallaPrenomina);
    ASSERT_NE(vista, nullptr);
    auto *prenomina = qobject_cast<VelaGrid *>(vista);
    ASSERT_NE(prenomina, nullptr) << vista->metaObject()->className();
    testing::capturaSiSePide(m_shell.paginas()->currentWidget(), QStringLiteral("camino_prenomina"));
    const DataSetTableModel *modelo = prenomina->tableModel();
    QStringList delDia;
    for (int r = 0; r < prenomina->model()->rowCount(); ++r) {
        const auto celda = [&](const char *campo) {
            return prenomina->model()
                ->index(r, modelo->columnOf(QString::fromLatin1(campo)))
                .data()
                .toString();
        };
        if (celda("CHECADA1").remove(u':') == QLatin1String("0658")) {
            for (const char *campo : {"CHECADA1", "CHECADA2", "AU_HORAS", "AU_NUM_EXT", "AU_EXTRAS"}) {
                delDia << celda(campo).trimmed();
            }
        }
    }
    EXPECT_EQ(delDia.join(u' '), QStringLiteral("06:58 17:32 7.50 2.57 2.50"));
}

} // namespace cardo
