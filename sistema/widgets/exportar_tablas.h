#pragma once

#include "foundation/client_data_set.h"
#include "ui/core/vela_dlg_modal.h"

#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolButton;

namespace cardo {

// What the export of tables takes from the system module and the desktop.
struct ServiciosExportarTablas final
{
    // The names of the current database's tables, in the server's order.
    std::function<QStringList()> listaTablas;
    // Loads one table of the current database into the data set.
    std::function<void(const QString &tabla, ClientDataSet &destino)> cargaTabla;
    // The folder the dialog starts in (the user's documents folder when not given).
    std::function<QString()> carpetaInicial;
    // The folder chooser at the current folder; empty when cancelled.
    std::function<QString(const QString &actual)> escogeCarpeta;
    // The pause after each file written.
    int pausaMs = 1000;
};

// "Exportar Tablas": writes the checked tables of the current database, one XML file each, into a
// folder, one table at a time with a pause between files and the log on its own tab; the export
// can be cancelled between tables. Each file is written whole into a temporary file of the folder
// and renamed over its name, readable by its owner alone; a table whose name could leave the
// folder is refused.
class ExportarTablas final : public VelaDlgModal
{
    Q_OBJECT
public:
    ExportarTablas(ClientDataSet &baseDatos, ServiciosExportarTablas servicios, QWidget *parent = nullptr);
    ~ExportarTablas() override;

    QLineEdit *directorio() const { return m_directorio; }
    QToolButton *buscaDirectorio() const { return m_buscar; }
    QListWidget *tablas() const { return m_tablas; }
    QPlainTextEdit *bitacora() const { return m_bitacora; }
    QTabWidget *paginas() const { return m_paginas; }
    QLineEdit *campoBaseDatos(const QString &campo) const;
    bool exportando() const { return m_exportando; }
    // Checks the tables of those names (tests and scripts).
    void marca(const QStringList &nombres);

    // A table name that can be a file of the folder: no separators, no "..", no control
    // characters.
    static bool nombreTablaValido(const QString &tabla);

    void reject() override;

signals:
    // The export ended, finished, failed or cancelled.
    void exportacionTerminada();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llena();
    void actualizaBotones();
    void exporta();
    void exportaSiguiente();
    void escribe(const QString &tabla, const QString &archivo);
    void termina();
    void detiene();
    void segundoBoton();
    void desmarcaTodo();
    bool editando() const;

    ClientDataSet &m_baseDatos;
    ServiciosExportarTablas m_servicios;
    ClientDataSet m_datos;
    std::vector<std::pair<QString, QLineEdit *>> m_campos;
    QLineEdit *m_directorio = nullptr;
    QToolButton *m_buscar = nullptr;
    QListWidget *m_tablas = nullptr;
    QPlainTextEdit *m_bitacora = nullptr;
    QTabWidget *m_paginas = nullptr;
    QTimer *m_siguiente = nullptr;
    bool m_exportando = false;
    int m_indice = 0;
    int m_escritos = 0;
    QString m_carpeta;
};

} // namespace cardo
