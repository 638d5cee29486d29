#pragma once

#include "ui/forms/base_edicion.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace cardo {

class CheckTabla;
class DmSistema;
class VelaDBEdit;
class VelaDBKeyLookup;
class VelaDBNumero;

// "Usuario Supervisor": one supervisor user with its access, employee, e-mail and the levels it is
// in charge of, over the system module's supervisor-user data set in use. Its posting rules and
// saving are that data set's.
class SistEditEnrolamientoSuper final : public BaseEdicion
{
    Q_OBJECT
public:
    struct Servicios
    {
        // The two level lists made anew and loaded for a user; either has an assigned element.
        std::function<void(int usuario)> preparaNiveles;
        std::function<bool()> hayNivelAsignado;
        // The dialog of the levels in charge (false) or of the supervisors supervised (true);
        // true on OK.
        std::function<bool(bool deSupervisores)> abreNiveles;
        // The user added as a supervisor of the level, before the save.
        std::function<void()> agregarSupervisor;
    };

    SistEditEnrolamientoSuper(DmSistema &dm, Servicios servicios, QWidget *parent = nullptr);

    CheckTabla *aCardo() const { return m_aCardo; }
    CheckTabla *esEmpleado() const { return m_esEmpleado; }
    VelaDBEdit *corto() const { return m_corto; }
    VelaDBEdit *nombre() const { return m_nombre; }
    VelaDBEdit *clave() const { return m_clave; }
    VelaDBKeyLookup *grupo() const { return m_grupo; }
    VelaDBKeyLookup *empleado() const { return m_empleado; }
    QPushButton *botonAreas() const { return m_areas; }
    QPushButton *botonSuperSupervisores() const { return m_superSupervisores; }

    void revisaRepetido(bool dominio);
    void reject() override;

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ClientDataSet &datos() const;
    QString texto(const char *campo) const;
    int entero(const char *campo) const;
    void eligeGrupos();
    void habilitaAccesos();
    void aCardoClick();
    void esEmpleadoClick();
    void importaCorreo(bool escribe);
    void nivelesClick(bool deSupervisores);

    DmSistema &m_dm;
    Servicios m_servicios;
    VelaDBNumero *m_codigo;
    VelaDBEdit *m_corto;
    CheckTabla *m_esEmpleado;
    CheckTabla *m_usaQtz;
    CheckTabla *m_aCardo;
    QGroupBox *m_acceso;
    VelaDBEdit *m_nombre;
    VelaDBEdit *m_clave;
    CheckTabla *m_cambia;
    VelaDBKeyLookup *m_grupo;
    VelaDBEdit *m_dominio;
    VelaDBKeyLookup *m_empleado;
    QLabel *m_empleadoLbl;
    VelaDBEdit *m_correo;
    QPushButton *m_importaCorreo;
    QPushButton *m_repetidoCorto;
    QPushButton *m_repetidoDominio;
    QPushButton *m_areas;
    QPushButton *m_superSupervisores;
    QString m_cortoOriginal;
    QString m_dominioOriginal;
};

} // namespace cardo
