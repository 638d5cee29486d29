#include "appserver/core/sql_exec.h"
#include "appserver/imss/imss_handlers.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/widgets/base_grid_lectura_imss.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/form_manager.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/tab_form.h"
#include "ui/search/state_combo_box.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QTabWidget>

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace cardo {

// The IMSS screens in the main window against the stand-in server, whose IMSS reads are counted
// by operation as they arrive.
class ShellImssTest : public ShellServidorTest
{
protected:
    void antesDeArrancar() override
    {
        std::vector<OperationRow> filas = ImssHandlers::operaciones(server->storage(), server->rights());
        for (OperationRow &fila : filas) {
            fila.handler = [this, nombre = fila.operation,
                            original = std::move(fila.handler)](OperationCall &call, JsonWriter &out) {
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    ++m_lecturas[nombre];
                }
                original(call, out);
            };
        }
        server->addOperations(ServerModule::Imss, std::move(filas));
    }

    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
    }

    // The reads of every IMSS operation since the last call, by name; those not called left out.
    std::map<QString, int> lecturas()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_lecturas, {});
    }

    BaseGridLecturaImss *pantalla(const char *clase) const
    {
        return qobject_cast<BaseGridLecturaImss *>(shell->formManager().getForm(QString::fromLatin1(clase)));
    }

    // The user picks the screen's tab.
    void eligePestania(BaseGridLecturaImss *forma) const
    {
        ASSERT_NE(forma, nullptr);
        shell->paginas()->setCurrentWidget(forma->pestania());
        ASSERT_EQ(shell->formManager().formaActiva(), forma);
    }

    static QString texto(const BaseGridLecturaImss *forma, const char *campo)
    {
        const auto *caja = forma->panelSuperior()->findChild<VelaTextBox *>(QString::fromLatin1(campo));
        return caja != nullptr ? caja->text() : QStringLiteral("<sin %1>").arg(QString::fromLatin1(campo));
    }

    // The grid's rows as "employee=days" pairs, read from the columns by their captions.
    static std::set<QString> filas(const BaseGridLecturaImss *forma)
    {
        std::set<QString> resultado;
        const QAbstractItemModel *m = forma->grid()->model();
        int numero = -1;
        int dias = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            numero = titulo == QStringLiteral("Número") ? c : numero;
            dias = titulo == QString::fromUtf8("Días Cotizados") ? c : dias;
        }
        EXPECT_GE(numero, 0);
        EXPECT_GE(dias, 0);
        for (int r = 0; r < m->rowCount() && numero >= 0 && dias >= 0; ++r) {
            resultado.insert(m->index(r, numero).data().toString().trimmed() + QLatin1Char('=') +
                             m->index(r, dias).data().toString().trimmed());
        }
        return resultado;
    }

private:
    std::mutex m_mutex;
    std::map<QString, int> m_lecturas;
};

// A month picked on the panel of one IMSS screen reaches every open IMSS screen through the shell:
// the active one re-reads its period at once, each of the others when its tab is chosen, each
// from the server once and showing the new period's data, and the status bar names the period.
TEST_F(ShellImssTest, thePanelsNewPeriodReachesEveryOpenImssScreenWithOneReadEach)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    DmCliente &cliente = dm->cliente();
    // The demo's settlements are those of the server's year for its active staff; the active
    // employee is the first of them, and the registration his, so that every screen has rows.
    const int year = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date().year();
    const int empleado =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM LIQ_EMP WHERE LS_YEAR = ?"), {year})
            .toInt();
    ASSERT_TRUE(cliente.setEmpleadoNumero(empleado));
    const QString patron = sqlScalar(demo(),
                                     QStringLiteral("SELECT LS_PATRON FROM LIQ_EMP WHERE CB_CODIGO = ? AND "
                                                    "LS_YEAR = ? AND LS_MONTH = 4 AND LS_TIPO = 0"),
                                     {empleado, year})
                               .toString();
    ASSERT_FALSE(patron.isEmpty());
    cliente.setIMSSPatron(patron);
    cliente.setIMSSYear(year);
    cliente.setIMSSMes(3);
    cliente.setIMSSTipo(TipoLiqIMSS::tlOrdinaria);

    DialogScript cajas;
    for (const int forma : {46, 49, 47}) {
        shell->abreFormaConsulta(forma);
    }
    ASSERT_TRUE(cajas.shown().empty()) << cajas.shown().front().mensaje.toStdString();
    BaseGridLecturaImss *totales = pantalla("IMSSDatosTot");
    BaseGridLecturaImss *historia = pantalla("IMSSHisMensual");
    BaseGridLecturaImss *mensual = pantalla("IMSSDatosMensual");
    ASSERT_TRUE(totales != nullptr && historia != nullptr && mensual != nullptr);
    ASSERT_EQ(shell->formManager().formaActiva(), mensual);
    EXPECT_EQ(texto(mensual, "LE_DIAS_CO"), QStringLiteral("31"));
    lecturas();

    // April on the monthly data's panel: 30 days where March had 31.
    mensual->mesCB()->setCurrentIndex(3);
    emit mensual->mesCB()->activated(3);
    ASSERT_TRUE(cajas.shown().empty()) << cajas.shown().front().mensaje.toStdString();
    EXPECT_EQ(cliente.imssMes(), 4);
    EXPECT_EQ(cliente.imssYear(), year);
    EXPECT_EQ(cliente.imssPatron(), patron);
    EXPECT_EQ(shell->textoPanel(3), cliente.getIMSSDescripcion());
    EXPECT_TRUE(shell->textoPanel(3).contains(QStringLiteral("Abr")));
    std::map<QString, int> leidas = lecturas();
    EXPECT_EQ(leidas[QStringLiteral("GetIMSSDatosMen")], 1);
    EXPECT_EQ(leidas[QStringLiteral("GetMovIMSSDatosMen")], 1);
    const QVariant diasEmpleado =
        sqlScalar(demo(),
                  QStringLiteral("SELECT LE_DIAS_CO FROM LIQ_EMP WHERE CB_CODIGO = ? AND "
                                 "LS_YEAR = ? AND LS_MONTH = 4 AND LS_TIPO = 0"),
                  {empleado, year});
    EXPECT_EQ(diasEmpleado.toInt(), 30);
    EXPECT_EQ(texto(mensual, "LE_DIAS_CO"), diasEmpleado.toString());
    EXPECT_EQ(mensual->grid()->model()->rowCount(),
              sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(*) FROM LIQ_MOV WHERE CB_CODIGO = ? AND LS_YEAR = ? AND "
                                       "LS_MONTH = 4 AND LS_TIPO = 0 AND LS_PATRON = ?"),
                        {empleado, year, patron})
                  .toInt());

    // The registration's totals show April when their tab is chosen.
    eligePestania(totales);
    EXPECT_EQ(totales->mesCB()->currentText(), QStringLiteral("Abril"));
    const QString diasRegistro =
        sqlScalar(demo(),
                  QStringLiteral("SELECT LS_DIAS_CO FROM LIQ_IMSS WHERE LS_PATRON = ? AND LS_YEAR = ? AND "
                                 "LS_MONTH = 4 AND LS_TIPO = 0"),
                  {patron, year})
            .toString();
    const QString asegurados =
        sqlScalar(demo(),
                  QStringLiteral("SELECT LS_NUM_TRA FROM LIQ_IMSS WHERE LS_PATRON = ? AND LS_YEAR = ? AND "
                                 "LS_MONTH = 4 AND LS_TIPO = 0"),
                  {patron, year})
            .toString();
    ASSERT_FALSE(diasRegistro.isEmpty());
    EXPECT_EQ(diasRegistro.toInt(), 30 * asegurados.toInt());
    EXPECT_EQ(texto(totales, "LS_DIAS_CO"), diasRegistro);
    EXPECT_EQ(texto(totales, "LS_NUM_TRA"), asegurados);

    // The registration's monthly history: its totals and one row per employee of April.
    eligePestania(historia);
    EXPECT_EQ(historia->mesCB()->currentText(), QStringLiteral("Abril"));
    EXPECT_EQ(texto(historia, "LS_DIAS_CO"), diasRegistro);
    std::set<QString> filasAbril;
    QSqlQuery q = sqlExec(demo(),
                          QStringLiteral("SELECT CB_CODIGO, LE_DIAS_CO FROM LIQ_EMP WHERE LS_PATRON = ? AND "
                                         "LS_YEAR = ? AND LS_MONTH = 4 AND LS_TIPO = 0"),
                          {patron, year});
    while (q.next()) {
        filasAbril.insert(q.value(0).toString() + QLatin1Char('=') + q.value(1).toString());
    }
    EXPECT_EQ(int(filasAbril.size()), asegurados.toInt());
    EXPECT_EQ(filas(historia), filasAbril);

    // Every screen read its data once since the change; going round the tabs again reads nothing
    // more.
    for (BaseGridLecturaImss *forma : {mensual, totales, historia}) {
        eligePestania(forma);
    }
    for (const auto &[operacion, veces] : lecturas()) {
        leidas[operacion] += veces;
    }
    const std::map<QString, int> unaVez = {{QStringLiteral("GetIMSSDatosMen"), 1},
                                           {QStringLiteral("GetMovIMSSDatosMen"), 1},
                                           {QStringLiteral("GetIMSSDatosTot"), 1},
                                           {QStringLiteral("GetIMSSHisMen"), 1},
                                           {QStringLiteral("GetMovIMSSHisMen"), 1}};
    EXPECT_EQ(leidas, unaVez);
    EXPECT_TRUE(cajas.shown().empty());
}

} // namespace cardo
