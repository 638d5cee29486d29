#pragma once

#include "sistema/actualizar_bds_lista.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QTableView;

namespace cardo {

class DataSetTableModel;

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

private:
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
};

} // namespace cardo
