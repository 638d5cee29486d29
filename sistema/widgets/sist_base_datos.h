#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cardo {

class CheckTabla;
class DmSistema;
class VelaDBEdit;
class VelaDBKeyCombo;

// What the databases screen starts besides its dialog: the wizard of a process (the XML and the
// CSV table import) and the export of tables to XML files.
struct ServiciosBaseDatos
{
    std::function<void(int proceso)> muestraWizardProceso;
    std::function<void()> exportarTablas;
};

// "Bases de Datos": the catalogue of the databases the system works with, and the buttons of the
// table import and export tools, each enabled by its special right.
class SistBaseDatos final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kProcesoImportarXML = 188;
    static constexpr int kProcesoImportarCSV = 190;
    static constexpr int kBitExportarXML = 32;
    static constexpr int kBitImportarXML = 64;
    static constexpr int kBitImportarCSV = 128;

    SistBaseDatos(DmSistema &sistema, ServiciosBaseDatos servicios, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistBaseDatos"); }

    QPushButton *botonImportar() const { return m_importar; }
    QPushButton *botonExportar() const { return m_exportar; }
    QPushButton *botonImportarCSV() const { return m_importarCSV; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void creaBotones();

    ServiciosBaseDatos m_servicios;
    QPushButton *m_importar = nullptr;
    QPushButton *m_exportar = nullptr;
    QPushButton *m_importarCSV = nullptr;
};

// The dialog of one database entry: code, description, type, whether it has special programming,
// and its location and login, each changed through its own small dialog.
class EditSistBaseDatos final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditSistBaseDatos(DmSistema &sistema, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EditSistBaseDatos"); }

    VelaDBEdit *codigo() const { return m_codigo; }
    VelaDBEdit *usuario() const { return m_usuario; }
    VelaDBEdit *ubicacion() const { return m_ubicacion; }
    VelaDBKeyCombo *tipo() const { return m_tipo; }
    CheckTabla *especial() const { return m_especial; }
    QPushButton *cambiarUsuario() const { return m_cambiarUsuario; }
    QPushButton *cambiarUbicacion() const { return m_cambiarUbicacion; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void habilitaTipo();

    DmSistema &m_sistema;
    VelaDBEdit *m_codigo;
    VelaDBEdit *m_descripcion;
    VelaDBEdit *m_usuario;
    VelaDBEdit *m_ubicacion;
    VelaDBKeyCombo *m_tipo;
    CheckTabla *m_especial;
    QPushButton *m_cambiarUsuario;
    QPushButton *m_cambiarUbicacion;
};

// "Ubicación de Base de Datos": the server and one of its databases, for the current entry of the
// catalogue. The server is asked for its databases by name only: no login travels with the list.
class EditUbicaBaseDatos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditUbicaBaseDatos(DmSistema &sistema, QWidget *parent = nullptr);

    // The server and its databases for the current entry, its own selected; raises when the
    // entry's database is not on the server.
    void carga();
    QLineEdit *servidor() const { return m_servidor; }
    QComboBox *basesDatos() const { return m_bases; }

    void servidorSalida();

protected:
    void accept() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void llenaBases(const QString &servidor);

    DmSistema &m_sistema;
    QLineEdit *m_servidor;
    QComboBox *m_bases;
};

// "Usuario de MSSQL": the system's default login or a login of the entry's own.
class EditUsuarioBaseDatos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditUsuarioBaseDatos(DmSistema &sistema, QWidget *parent = nullptr);

    QRadioButton *porDefault() const { return m_default; }
    QRadioButton *otro() const { return m_otro; }
    QLineEdit *usuario() const { return m_usuario; }
    QLineEdit *clave() const { return m_clave; }
    QLineEdit *confirmacion() const { return m_confirmacion; }

protected:
    void accept() override;

private:
    void habilita();

    DmSistema &m_sistema;
    QRadioButton *m_default;
    QRadioButton *m_otro;
    QLineEdit *m_usuario;
    QLineEdit *m_clave;
    QLineEdit *m_confirmacion;
};

// Shows the location dialog on the current entry; a database missing from its server is
// reported and nothing opens.
bool modificaUbicacionBD(DmSistema &sistema, QWidget *parent = nullptr);
bool modificaUsuarioBD(DmSistema &sistema, QWidget *parent = nullptr);

} // namespace cardo
