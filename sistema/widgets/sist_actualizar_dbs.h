#pragma once

#include "sistema/actualizar_bds_lista.h"
#include "foundation/vela_params.h"
#include "ui/core/vela_dlg_modal.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QTableView;

namespace cardo {

class DataSetTableModel;
class SistActualizarDBs;

// The progress of one running update: it polls the server for the run's packet, one cycle at a
// time under the screen's lock, hands each packet to the screen on the main thread (waiting for
// it), and ends when the run is no longer open or a poll fails.
class AvanceProceso final : public QThread
{
    Q_OBJECT
public:
    AvanceProceso(SistActualizarDBs &pantalla, VelaParams parametros);
    const QString &codigo() const { return m_codigo; }
    // Why the last poll failed; empty when none did.
    const QString &falla() const { return m_falla; }

protected:
    void run() override;

private:
    SistActualizarDBs &m_pantalla;
    VelaParams m_parametros;
    QString m_codigo;
    QString m_falla;
};

// The database update screen ("Actualización de Base de Datos"), shown modally: the registered
// databases with their structure version and the version an update brings, the choices of what
// to apply, and the status of each run. Opened for a company (asignaEmpresa) only that
// company's database can be chosen; after closing, empresaActualizada says whether a database
// reached the version that this client needs.
class SistActualizarDBs final : public VelaDlgModal
{
    Q_OBJECT
public:
    // ultimaVersion gives the version this client needs; it is asked once, when first used.
    explicit SistActualizarDBs(std::function<int()> ultimaVersion, QWidget *parent = nullptr,
                               ActualizarBDsLista::Fuente fuente = ActualizarBDsLista::fuenteServidor());
    ~SistActualizarDBs() override;

    static QString caption();

    // Only this database can be chosen from now on, and it is chosen when it can be updated.
    void asignaEmpresa(const QString &codigo);
    const QString &empresa() const { return m_empresa; }
    bool empresaActualizada(const QString &codigo);

    ActualizarBDsLista &lista() { return m_lista; }
    QTableView *grid() const { return m_grid; }
    QAction *actTodos() const { return m_todos; }
    QAction *actNinguno() const { return m_ninguno; }
    QAction *actIniciar() const { return m_iniciar; }
    QAction *actActualizarTabla() const { return m_refrescar; }
    QAction *actSalir() const { return m_salir; }
    // The target version's list over the current row's cell; hidden elsewhere.
    QComboBox *cmbVersion() const { return m_version; }

    // Updates are running (their progress threads live).
    bool actualizando() const { return !m_avances.empty(); }
    // The wait between two polls of a run, in milliseconds (500 unless set).
    static int intervaloAvance();
    static void setIntervaloAvance(int milisegundos);
    // Ends every progress thread's wait at once, so that each polls again.
    void pasoAvance();
    // Opens the log of the run on the row (by database code) when it has one and nothing runs.
    void verDetalle(int fila);
    // The log viewer of a run: the database code and the process folio.
    void setVerBitacora(std::function<void(const QString &codigo, int folio)> ver)
    {
        m_verBitacora = std::move(ver);
    }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // A key typed on the target version's cell goes to the version list; Enter or Tab there
    // returns to the grid on the next column the user can change.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class AvanceProceso;
    // Called on the main thread by the progress threads: the packet on the run's row, the
    // folio into the thread's parameters, whether the run is still open.
    void sincronizaAvance(const QString &codigo, VelaParams &parametros, const OleVariant &paquete,
                          bool &abierto);
    void terminaAvance(const QString &codigo);
    void finAvance(AvanceProceso *hilo);
    void resultadoPatch(const OleVariant &resultado);
    void iniciaSimultaneas();
    void colocaVersion();
    void eligeVersion(int version);
    void esperaPaso();

    void iniciar();
    void refrescar();
    void habilitaAcciones(bool habilita);
    int ultimaVersion();

    ActualizarBDsLista m_lista;
    std::function<int()> m_leeUltimaVersion;
    int m_ultimaVersion = 0;
    QString m_empresa;
    std::unique_ptr<DataSetTableModel> m_modelo;
    QTableView *m_grid = nullptr;
    QAction *m_todos = nullptr;
    QAction *m_ninguno = nullptr;
    QAction *m_iniciar = nullptr;
    QAction *m_refrescar = nullptr;
    QAction *m_salir = nullptr;
    QComboBox *m_version = nullptr;
    // Orders the start pass and the progress threads' poll cycles.
    QMutex m_mutex;
    QMutex m_esperaMutex;
    QWaitCondition m_espera;
    std::vector<AvanceProceso *> m_avances;
    std::function<void(const QString &, int)> m_verBitacora;
};

} // namespace cardo
