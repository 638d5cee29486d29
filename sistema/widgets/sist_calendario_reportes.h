#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_grid_lectura.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cardo {

class DmSistema;
class VelaClientDataSet;
class VelaGrid;

// The list of scheduled report sendings with its search, its "Mostrar sólo activos" box, an
// immediate run and the dialogs of its users and roles: "Administrador de envíos programados"
// (every sending, adds and changes them through the sending wizard) and "Envíos Programados"
// (the open company's, whose search also finds the report's number).
class SistCalendarioReportes final : public BaseGridLectura
{
    Q_OBJECT
public:
    enum class Tipo { Administrador, Empresa };
    static constexpr int kDerechoAdministrador = 755;
    static constexpr int kDerechoEmpresa = 763;
    static constexpr int kBitUsuarios = 64;
    static constexpr int kBitRoles = 32;
    static QString clase(Tipo tipo)
    {
        return tipo == Tipo::Administrador ? QStringLiteral("SistCalendarioReportes")
                                           : QStringLiteral("EnviosProgramados");
    }
    SistCalendarioReportes(DmSistema &dm, Tipo tipo, QWidget *parent = nullptr);

    QLineEdit *busca() const { return m_busca; }
    QCheckBox *soloActivos() const { return m_activos; }
    QPushButton *usuarios() const { return m_usuarios; }
    QPushButton *roles() const { return m_roles; }
    QPushButton *ejecutarEnvio() const { return m_ejecutar; }
    // The data set's filter text of the search and the box (empty: no filter).
    static QString filtroEnvios(const QString &busqueda, bool soloActivos, bool conReporte);

    void usuariosClick();
    void rolesClick();
    void ejecutarEnvioClick();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void despuesConectar() override;
    void despuesReconectar() override;

private:
    VelaClientDataSet &tareas();
    void filtraEnvios();
    void actualizaBotones();
    void abreMiembros(bool deUsuarios);

    DmSistema &m_dm;
    Tipo m_tipo;
    QLineEdit *m_busca;
    QCheckBox *m_activos;
    QPushButton *m_usuarios;
    QPushButton *m_roles;
    QPushButton *m_ejecutar;
};

// "Usuarios suscritos a esta tarea" and "Roles suscritos a esta tarea": every user (or role)
// with a check for the members of the sending that the system data module works on; OK stores
// a row per listed candidate, the unchecked ones as inactive.
class SistSuscripcionMiembros final : public VelaDlgModal
{
    Q_OBJECT
public:
    SistSuscripcionMiembros(DmSistema &dm, bool deUsuarios, QWidget *parent = nullptr);

    QListWidget *lista() const { return m_lista; }
    QCheckBox *soloActivos() const { return m_activos; }
    QLineEdit *busca() const { return m_busca; }
    QPushButton *buscar() const { return m_buscar; }
    QPushButton *prender() const { return m_prender; }
    QPushButton *apagar() const { return m_apagar; }
    QLabel *nombreTarea() const { return m_nombreTarea; }
    // Loads the candidates and their checks again (on every show).
    void cargar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void prendeApaga(bool estado);
    void buscaEnLista();
    void descargar();

    DmSistema &m_dm;
    bool m_deUsuarios;
    QStringList m_candidatos;
    QListWidget *m_lista;
    QCheckBox *m_activos = nullptr;
    QLineEdit *m_busca;
    QPushButton *m_buscar;
    QPushButton *m_prender;
    QPushButton *m_apagar;
    QLabel *m_nombreTarea;
    QLabel *m_nombreEmpresa;
    QString m_ultimoTexto;
    int m_posUltimo = -1;
};

// "Suscripción a Reportes via e-mail": the sendings to which the positioned user is subscribed.
class FormaSuscribeUsuario final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit FormaSuscribeUsuario(DmSistema &dm, QWidget *parent = nullptr);
    VelaGrid *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmSistema &m_dm;
    QLabel *m_usuario;
    VelaGrid *m_grid;
};

} // namespace cardo
