#pragma once

#include "ui/forms/base_edicion.h"

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class ClientDataSet;
class VelaLookupDataSet;
class DmSistema;
class Field;
class VelaDBEdit;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaDBTextBox;

// What the user dialog asks of the session and of the other modules: the open company (empty in
// system mode), a bit of a right of the user, the company's globals, the names of the labour
// areas and of the cost-allocation level, the lookup tables' supervisor choice, and the dialogs
// that its buttons open. An unset function answers no, nothing or 0.
struct ServiciosEditUsuarios
{
    std::function<QString()> compania;
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<int(int global)> globalEntero;
    std::function<bool(int global)> globalBooleano;
    std::function<QString(int global)> globalTexto;
    std::function<QString()> nombreCosteo;
    // The cost-transfer level is defined; otherwise the message says why not.
    std::function<bool(QString &mensaje)> hayTransferencia;
    // The lookup tables' supervisors: the choice made anew, the user's levels loaded, the choice
    // checked, the new supervisor added, and the add-supervisor flag.
    std::function<void()> enrolamientoTablas;
    std::function<ClientDataSet *()> cdsSupervisores;
    std::function<void(int usuario)> cargaSuperNiveles;
    std::function<bool()> verificarNivelesTablas;
    std::function<void()> agregarSupervisor;
    std::function<void(bool)> setAgregarSuper;
    // Opens the dialog of a class modally; true when it ended with OK. disponible tells whether
    // the class has a dialog in this program.
    std::function<bool(const QString &clase)> abreDialogo;
    std::function<bool(const QString &clase)> disponible;
    // The navigation-tree preferences of a user.
    std::function<void(int usuario)> abrePreferencias;
};

// "¿ Usuario repetido ?" of a login name (or, with dominio, a domain user) typed for the user:
// an unchanged name of a row being edited, or one that no other user of the lookup has, is not
// repeated; the box says which, titled titulo.
void revisaUsuarioRepetido(VelaLookupDataSet &todos, const QString &texto, const QString &original,
                           bool edita, int usuario, bool dominio, const QString &titulo);

// The common part of the user edit dialog: login name and number, password, group, priority,
// flags, domain user, telephone and the last accesses, over the users of the system module. Its
// posting rules and the saving are the users data set's.
class SistBaseEditUsuarios : public BaseEdicion
{
    Q_OBJECT
public:
    SistBaseEditUsuarios(DmSistema &sistema, ServiciosEditUsuarios servicios, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return m_paginas; }
    VelaDBNumero *codigo() const { return m_codigo; }
    VelaDBEdit *corto() const { return m_corto; }
    VelaDBEdit *nombre() const { return m_nombre; }
    VelaDBEdit *dominio() const { return m_dominio; }
    VelaDBEdit *clave() const { return m_clave; }
    CheckTabla *cambiaClave() const { return m_cambia; }
    VelaDBKeyLookup *grupo() const { return m_grupo; }
    CheckTabla *prohibir() const { return m_bloquea; }
    CheckTabla *dentro() const { return m_dentro; }
    QPushButton *repetidoCorto() const { return m_repetidoCorto; }
    QPushButton *repetidoDominio() const { return m_repetidoDominio; }

    // "¿ Usuario repetido ?" beside the login name or beside the domain user.
    void revisaRepetido(bool dominio);

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    bool puedeModificar(QString &mensaje) const override;

    // Entering another row or a change of one of its values (field null: the whole row).
    virtual void alCambiarDatos(const Field *field);
    bool tieneDerecho(int indice, int bit) const;
    bool hayEmpresa() const;
    bool propioPermitido() const;
    QString textoCampo(const char *campo) const;
    int enteroCampo(const char *campo) const;

    DmSistema &m_sistema;
    ServiciosEditUsuarios m_servicios;
    QTabWidget *m_paginas;
    QWidget *m_acceso;
    QWidget *m_operacion;
    QWidget *m_supervisores;
    QGroupBox *m_grupoAcceso;
    VelaDBNumero *m_codigo;
    VelaDBEdit *m_corto;
    CheckTabla *m_activo;
    VelaDBEdit *m_nombre;
    QLabel *m_nombreLbl;
    VelaDBEdit *m_dominio;
    QLabel *m_dominioLbl;
    VelaDBEdit *m_clave;
    QLabel *m_claveLbl;
    CheckTabla *m_cambia;
    VelaDBKeyLookup *m_grupo;
    QLabel *m_grupoLbl;
    VelaDBKeyCombo *m_nivel;
    VelaDBEdit *m_lugar;
    CheckTabla *m_bloquea;
    CheckTabla *m_dentro;
    QPushButton *m_repetidoCorto;
    QPushButton *m_repetidoDominio;
    std::vector<VelaDBTextBox *> m_ultimos;
    int m_accesoFila = 0;
    QString m_cortoOriginal;
    QString m_dominioOriginal;
};

// "Usuarios": the user dialog with the employee link, the access boxes and the doors to the
// user's supervised levels, areas, cost centres, roles and navigation-tree preferences. Opened
// from the users screen with record navigation, or for the active employee without it.
class SistEditUsuarios final : public SistBaseEditUsuarios
{
    Q_OBJECT
public:
    static constexpr int kDerechoEmpleadoUsuario = 584;
    static constexpr int kDerechoActivaUsuarios = 368;
    static constexpr int kDerechoBloqueaUsuarios = 369;
    static constexpr int kDerechoSuscribeseMismo = 527;
    static constexpr int kDerechoSuscribeOtros = 528;
    static constexpr int kGlobalNombreAreas = 139;
    static constexpr int kGlobalEnrolaSupervisores = 288;
    static constexpr int kGlobalNivelSupervisores = 120;
    static QString claseAreas() { return QStringLiteral("SistEditUserArea"); }
    static QString claseCCosto() { return QStringLiteral("SistEditUsuarioCCosto"); }
    static QString claseRoles() { return QStringLiteral("SistEditUsuarioRoles"); }
    static QString claseSupervisores() { return QStringLiteral("SistNivelesSupervisor"); }
    static QString claseSuperSupervisores() { return QStringLiteral("SistNivelesSuperSupervisor"); }
    static QString claseSuscripciones() { return QStringLiteral("FormaSuscribeUsuario"); }

    SistEditUsuarios(DmSistema &sistema, ServiciosEditUsuarios servicios, QWidget *parent = nullptr);

    // With navigation the record navigator and the add button work; without it the dialog edits
    // the active employee's user only.
    void habilitaNavegacion(bool valor);
    bool navegacion() const { return m_navegacion; }

    CheckTabla *aCardo() const { return m_aCardo; }
    CheckTabla *esEmpleado() const { return m_esEmpleado; }
    CheckTabla *usaQtz() const { return m_usaQtz; }
    VelaDBKeyLookup *empresa() const { return m_empresa; }
    VelaDBKeyLookup *empleado() const { return m_empleado; }
    VelaDBKeyLookup *jefe() const { return m_jefe; }
    VelaDBEdit *correo() const { return m_correo; }
    QPushButton *importaCorreo() const { return m_importaCorreo; }
    QPushButton *botonSupervisores() const { return m_btnSupervisores; }
    QPushButton *botonSuperSupervisores() const { return m_btnSuperSupervisores; }
    QPushButton *botonAreas() const { return m_btnAreas; }
    QPushButton *botonCCosto() const { return m_btnCCosto; }
    QPushButton *botonRoles() const { return m_btnRoles; }
    QPushButton *botonArbol() const { return m_btnArbol; }
    QPushButton *botonSuscripciones() const { return m_btnSuscripciones; }
    QGroupBox *grupoCosteo() const { return m_grupoCosteo; }

    void supervisoresClick();
    void superSupervisoresClick();
    void areasClick();
    void ccostoClick();
    void rolesClick();
    void suscripcionesClick();
    void arbolClick();
    void importaCorreoClick();

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    bool puedeAgregar(QString &mensaje) const override;
    void borrar() override;
    void escribirCambios() override;
    void cancelarCambios() override;
    void showEvent(QShowEvent *event) override;
    void alCambiarDatos(const Field *field) override;

private:
    void okUsuarios();
    void derivaACardo();
    void aCardoClick();
    void esEmpleadoClick();
    void usaQtzClick();
    void empresaSalio();
    void empleadoValido();
    void habilitaAccesos();
    void habilitaEmpleado();
    void habilitaImportaCorreo();
    void habilitaBotonesEmpresa();
    void preparaSupervisores();
    // The row's own user may be changed; otherwise the refusal is shown.
    bool revisaPropio();
    bool revisaModificar();
    int nivelSupervisores() const;

    bool m_navegacion = true;
    bool m_excepcion = false;
    int m_codigoUsuario = -1;
    QString m_empresaOriginal;
    CheckTabla *m_esEmpleado;
    CheckTabla *m_usaQtz;
    CheckTabla *m_aCardo;
    CheckTabla *m_portal;
    VelaDBKeyLookup *m_empresa;
    QLabel *m_empresaLbl;
    VelaDBKeyLookup *m_empleado;
    QLabel *m_empleadoLbl;
    VelaDBEdit *m_correo;
    QPushButton *m_importaCorreo;
    VelaDBKeyLookup *m_jefe;
    QLabel *m_jefeLbl;
    QPushButton *m_btnRoles;
    QPushButton *m_btnArbol;
    QPushButton *m_btnSuscripciones;
    QPushButton *m_btnSupervisores;
    QPushButton *m_btnSuperSupervisores;
    QPushButton *m_btnAreas;
    QPushButton *m_btnCCosto;
    QGroupBox *m_grupoCosteo;
};

} // namespace cardo
